// Which object a pointer command aims at and where on the screen it lands (in process).
#include <gtest/gtest.h>

#include <sstream>

#include "Driver.h"
#include "Targets.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace {

// Checks in process how a path picks an object and which pixel a pointer command then touches.
// PathHasSuffix is tested alone, while the fixture builds small scenes in a Driver's engine and
// uses ResolvePath, ScreenPointOf or whole command lines on them. Expected points are worked out
// for a 1080 by 1920 screen whose centre is (540, 960), with y growing downwards on the screen but
// upwards in the scene.
TEST(Targets, PathSuffixMatchesWholeNamesOnly) {
    struct Case {
        const char* path;
        const char* suffix;
        bool match;
    };
    // A suffix has to begin at the start of the path or right after a slash, and reach its end: 17
    // fits Floor1/17 but not Floor1/117. An empty suffix matches nothing.
    const Case cases[] = {
        {"Canvas/WinPopup2/btnClaim", "btnClaim", true},
        {"Canvas/WinPopup2/btnClaim", "WinPopup2/btnClaim", true},
        {"Canvas/WinPopup2/btnClaim", "Canvas/WinPopup2/btnClaim", true},
        {"Canvas/WinPopup2/btnClaim", "Claim", false},
        {"Canvas/WinPopup2/btnClaim", "Popup2/btnClaim", false},
        {"Canvas/WinPopup2/btnClaim", "WinPopup2", false},
        {"Floor1/17", "17", true},
        {"Floor1/117", "17", false},
        {"17", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathHasSuffix(c.path, c.suffix), c.match) << c.path << " / " << c.suffix;
}

// Gives each test a fresh driver and engine. `e` refers into `driver`, so `driver` must stay
// declared before it.
class DriverTargets : public ::testing::Test {
  protected:
    // A full-size screen: a canvas unit is a pixel.
    static DriverOptions FullSize() {
        DriverOptions o;
        o.width = 1080;
        o.height = 1920;
        return o;
    }
    Driver driver{FullSize()};
    eng::Engine& e = driver.engine();

    eng::GameObject& Canvas(const char* name) {
        auto& go = e.CreateUIObject(name);
        go.AddComponent<eng::Canvas>();
        return go;
    }
    // Executes one command line and returns what it printed; an empty string means that the
    // command was accepted.
    std::string Run(const std::string& line) {
        std::ostringstream out;
        driver.Execute(line, out);
        return out.str();
    }
};

TEST_F(DriverTargets, SeveralMatchesAreRefusedAndNamedAndInactiveObjectsDoNotCount) {
    auto& a = Canvas("A");
    auto& b = Canvas("B");
    e.CreateUIObject("btnOk", &a.transform());
    auto& hidden = e.CreateUIObject("btnOk", &b.transform());

    const std::string error = Run("tap btnOk");
    EXPECT_NE(error.find("matches 2 active objects: A/btnOk, B/btnOk"), std::string::npos) << error;
    EXPECT_EQ(Run("tap B/btnOk"), "");

    // With the second btnOk inactive the bare name has one match left and resolves, while the full
    // path of the hidden one finds nothing.
    hidden.SetActive(false);
    EXPECT_EQ(ResolvePath(e, "btnOk").object, &*e.Find("A/btnOk"));
    EXPECT_NE(Run("tap B/btnOk").find("no active object"), std::string::npos);
}

TEST_F(DriverTargets, ObjectsSharingAPathAreNumberedAndUniquePathsStayPlain) {
    auto& canvas = Canvas("List");
    // Three cells with the same path get numbers from 1 in child order. The labels 7, 8 and 9 tell
    // them apart, so Cell[2] must show 8.
    for (const char* label : {"7", "8", "9"}) {
        auto& cell = e.CreateUIObject("Cell", &canvas.transform());
        e.CreateUIObject("btn", &cell.transform()).AddComponent<eng::Button>();
        e.CreateUIObject("txt", &cell.transform()).AddComponent<eng::Text>().text = label;
    }
    e.CreateUIObject("Cell", &canvas.transform()).SetActive(false);  // not counted
    e.CreateUIObject("btnClose", &canvas.transform()).AddComponent<eng::Button>();

    const nlohmann::json s = nlohmann::json::parse(Run("state"));
    EXPECT_EQ(s["texts"]["List/Cell[2]/txt"], "8");
    EXPECT_EQ(s["texts"]["List/Cell[3]/txt"], "9");
    EXPECT_TRUE(s["buttons"].contains("List/Cell[1]/btn"));
    EXPECT_TRUE(s["buttons"].contains("List/btnClose"));  // unique: as before
    EXPECT_FALSE(s["texts"].contains("List/Cell/txt"));

    // GetChild counts from 0 and the path numbers from 1, so child 1 is Cell[2].
    const eng::Transform* second = e.Find("List")->transform().GetChild(1)->Find("btn");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ResolvePath(e, "Cell[2]/btn").object, &second->gameObject());
    EXPECT_EQ(Run("tap List/Cell[3]/btn"), "");
    EXPECT_NE(Run("tap Cell/btn").find("matches 3 active objects"), std::string::npos);
    EXPECT_NE(Run("tap Cell[4]/btn").find("no active object"), std::string::npos);
}

TEST_F(DriverTargets, UiNodesAreTouchedAtTheCentreOfTheirRectangle) {
    auto& canvas = Canvas("Canvas");
    auto& centred = e.CreateUIObject("centred", &canvas.transform());
    centred.rectTransform()->SetAnchoredPosition({100, 200});
    centred.rectTransform()->sizeDelta = {200, 100};
    auto& corner = e.CreateUIObject("corner", &canvas.transform());
    // With its pivot in the lower left corner, the node's centre lies half its size further on:
    // 100 + 100 = 200 across and 200 + 50 = 250 up, which gives the pixel (740, 710). The centred
    // node needs no such shift and gives (640, 760).
    corner.rectTransform()->pivot = {0, 0};
    corner.rectTransform()->SetAnchoredPosition({100, 200});
    corner.rectTransform()->sizeDelta = {200, 100};

    std::string error;
    const auto a = ScreenPointOf(e, centred, error);
    ASSERT_TRUE(a) << error;
    EXPECT_FLOAT_EQ(a->x, 540 + 100);
    EXPECT_FLOAT_EQ(a->y, 960 - 200);
    const auto b = ScreenPointOf(e, corner, error);
    ASSERT_TRUE(b) << error;
    EXPECT_FLOAT_EQ(b->x, 540 + 200);
    EXPECT_FLOAT_EQ(b->y, 960 - 250);
}

TEST_F(DriverTargets, WorldObjectsAreTouchedAtTheirColliderThroughTheMainCamera) {
    auto& tile = e.CreateObject("tile");
    tile.transform().SetPosition({1, 2, 0});
    tile.AddComponent<eng::BoxCollider2D>().offset = {0.5f, 0};

    std::string error;
    // A world object has no place on the screen until a camera exists, so the call returns no
    // point and fills in `error`.
    EXPECT_FALSE(ScreenPointOf(e, tile, error));
    EXPECT_NE(error.find("no active camera"), std::string::npos);

    e.CreateObject("Main Camera").AddComponent<eng::Camera>();  // size 5: 192 pixels a unit
    const auto p = ScreenPointOf(e, tile, error);
    ASSERT_TRUE(p) << error;
    // The collider's offset counts: x is 1 + 0.5 = 1.5 units, or 540 + 288 = 828, and y is 960 -
    // 384 = 576.
    EXPECT_FLOAT_EQ(p->x, 540 + 1.5f * 192);
    EXPECT_FLOAT_EQ(p->y, 960 - 2 * 192);
}

}  // namespace
