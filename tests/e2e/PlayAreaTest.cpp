// The play screen on many screen shapes, read through the driver's snapshot (in process): the
// board stays between the top bar and the slot row, the row's tiles never lie over the board,
// taps on the head-up display stop there, and a resize during a tile's flight leaves the game
// in place and playable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Driver.h"
#include "SnapshotRect.h"
#include "board/BoardBounds.h"
#include "board/GameLevelManager.h"
#include "board/ItemTile.h"
#include "board/LevelFile.h"
#include "platform/Engine.h"
#include "platform/Render.h"

namespace {

using nlohmann::json;

using e2e::Rect;

class Session {
  public:
    Session(int width, int height, int level) : driver_(Options(width, height)) {
        for (const char* key :
             {"tut_1", "tut_2", "tut_3", "tut_4", "TUT_NEXTLEVEL_LEVEL1", "TUT_TOUCHSPIN_LEVEL5"})
            Run(std::string("set ") + key + " 1");
        Run("set CURR_LEVEL " + std::to_string(level));
        Run("start Play");
        Run("wait 2.5");
    }
    std::string Run(const std::string& line) {
        std::ostringstream out;
        driver_.Execute(line, out);
        return out.str();
    }
    json State() { return json::parse(Run("state")); }
    eng::Engine& engine() { return driver_.engine(); }

  private:
    static DriverOptions Options(int width, int height) {
        DriverOptions o;
        o.width = width;
        o.height = height;
        return o;
    }
    Driver driver_;
};

// The rectangle of the one listed object whose path ends in `suffix`.
Rect RectEndingIn(const json& s, const std::string& suffix) {
    std::optional<Rect> found;
    for (const auto& [path, r] : s["rects"].items())
        if (path == suffix || path.ends_with("/" + suffix)) {
            EXPECT_FALSE(found) << suffix << " names more than one object";
            found = Rect::Of(r);
        }
    EXPECT_TRUE(found) << "no rectangle for " << suffix;
    return found.value_or(Rect{});
}

// The head-up display's rectangles: the top bar's parts, the footer and its boosters.
std::vector<std::pair<std::string, Rect>> HudRects(const json& s) {
    std::vector<std::pair<std::string, Rect>> out;
    for (const auto& [path, r] : s["rects"].items())
        if (path.starts_with("HudCanvas/PlayHud/")) out.emplace_back(path, Rect::Of(r));
    return out;
}

// Checks what a player sees on this shape: every tile inside the play area and the screen and
// under no part of the head-up display, the slot bar on screen below the area and clear of the
// display.
void CheckLayout(const json& s, const std::string& what) {
    ASSERT_TRUE(s["play"].contains("area")) << what;
    const Rect area = Rect::Of(s["play"]["area"]);
    const Rect screen{0, 0, s["screen"][0], s["screen"][1]};
    const auto hud = HudRects(s);
    ASSERT_GE(hud.size(), 6u) << what;
    ASSERT_FALSE(s["board"].empty()) << what;
    for (const auto& t : s["board"]) {
        const Rect r = Rect::Of(t["rect"]);
        EXPECT_TRUE(r.Inside(area))
            << what << ": tile " << t["name"] << " " << r << " area " << area;
        EXPECT_TRUE(r.Inside(screen)) << what << ": tile " << t["name"];
        for (const auto& [path, h] : hud)
            EXPECT_FALSE(r.Overlaps(h)) << what << ": tile " << t["name"] << " under " << path;
    }
    ASSERT_TRUE(s["play"].contains("slotBar")) << what;
    const Rect bar = Rect::Of(s["play"]["slotBar"]);
    EXPECT_TRUE(bar.Inside(screen)) << what << ": slot bar " << bar;
    EXPECT_GE(bar.y + 0.5f, area.y + area.h) << what << ": the slot bar reaches into the area";
    for (const auto& [path, h] : hud) {
        if (path.find("bgFooter") != std::string::npos) continue;  // the bar stands on its edge
        EXPECT_FALSE(bar.Overlaps(h)) << what << ": slot bar under " << path;
    }
}

// Shipped levels by their board: the smallest, the widest, the tallest and a five-floor one.
std::vector<std::pair<std::string, int>> FindBoards() {
    int smallest = 0, widest = 0, tallest = 0, fiveFloors = 0;
    rules::Box small, wide, tall;
    for (int n = 5;; ++n) {  // past the tutorials
        const auto file = std::filesystem::path(TILETRIO_ASSETS_DIR) / "NewLevel" /
                          ("Level" + std::to_string(n) + ".json");
        if (!std::filesystem::exists(file)) break;
        const LevelLoad load = LoadLevelFile(n);
        if (!load) continue;
        const rules::Box b = BoardBounds(*load.level);
        const float area = b.width() * b.height();
        if (!smallest || area < small.width() * small.height()) smallest = n, small = b;
        if (!widest || b.width() > wide.width()) widest = n, wide = b;
        if (!tallest || b.height() > tall.height()) tallest = n, tall = b;
        if (!fiveFloors && load.level->floors.size() == 5) fiveFloors = n;
    }
    std::vector<std::pair<std::string, int>> out{
        {"smallest", smallest}, {"widest", widest}, {"tallest", tallest}};
    if (fiveFloors) out.emplace_back("five floors", fiveFloors);
    return out;
}

const std::vector<std::pair<std::string, int>>& Boards() {
    static const auto boards = FindBoards();
    return boards;
}

struct Shape {
    const char* name;
    int width, height;
};

class PlayAreaShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(PlayAreaShapes, BoardStaysBetweenTopBarAndSlotRowAndTheRowNeverCoversIt) {
    const Shape shape = GetParam();
    for (const auto& [kind, level] : Boards()) {
        const std::string what =
            std::string(shape.name) + ", " + kind + " board (level " + std::to_string(level) + ")";
        Session session(shape.width, shape.height, level);
        json s = session.State();
        ASSERT_EQ(s["gameState"], "PLAYING") << what;
        CheckLayout(s, what);
        if (HasFailure()) return;

        // Three taps: the row's tiles land in the row, over no tile of the board.
        for (int k = 0; k < 3; ++k) {
            for (const auto& t : s["board"])
                if (t["touchable"] && t["state"] == "FLOOR") {
                    session.Run("tap tile " + t["name"].get<std::string>());
                    break;
                }
            session.Run("wait 0.2");
            s = session.State();
        }
        session.Run("wait 0.6");
        s = session.State();
        ASSERT_FALSE(s["row"].empty()) << what;
        const Rect bar = Rect::Of(s["play"]["slotBar"]);
        for (const auto& slot : s["row"]) {
            const Rect r = Rect::Of(slot["rect"]);
            EXPECT_TRUE(r.Overlaps(bar)) << what << ": row tile " << slot["name"] << " off the bar";
            // The bar holds seven places of 1.2 in its 9 units; a landed tile is drawn 1.41 wide.
            EXPECT_NEAR(r.w / bar.w, 248 * 1.14f / 200 / 9, 0.01f)
                << what << ": row tile " << slot["name"] << " not at the row's size";
            for (const auto& t : s["board"])
                EXPECT_FALSE(r.Overlaps(Rect::Of(t["rect"])))
                    << what << ": row tile " << slot["name"] << " over tile " << t["name"];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlayAreaShapes,
                         ::testing::Values(Shape{"9x16", 540, 960}, Shape{"3x4", 720, 960},
                                           Shape{"9x19_5", 540, 1170}, Shape{"1x1", 960, 960},
                                           Shape{"16x9", 1600, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayArea, ATapOnTheTopBarOverATileStopsAtTheBar) {
    // A one-floor fixture board, pushed up until a tile lies under the star bar.
    const int level = Boards()[0].second;
    Session session(540, 960, level);
    json s = session.State();
    GameLevelManager* board = GameLevelManager::instance;
    ASSERT_NE(board, nullptr);
    ItemTile* tile = nullptr;
    for (ItemTile* t : board->BoardTiles())
        if (t->GetTouch_Avaiable() &&
            t->floorIndex + 1 == static_cast<int>(board->listFloors.size()))
            tile = t;
    ASSERT_NE(tile, nullptr);
    const std::string name = tile->gameObject().name();
    const Rect plate = RectEndingIn(s, "TopBar/starGroup/plate");
    const eng::Camera* camera = eng::Camera::Main(session.engine());
    const eng::Vec3 target = camera->ScreenToWorld({plate.x + plate.w / 2, plate.y + plate.h / 2});
    eng::Transform& floor = *tile->transform().parent();
    const eng::Vec3 home = floor.position();
    const eng::Vec3 at = tile->transform().position();
    floor.SetPosition({home.x + target.x - at.x, home.y + target.y - at.y, home.z});
    session.Run("frames 2");

    EXPECT_EQ(session.Run("tap tile " + name), "");  // at the tile's point, under the bar
    session.Run("wait 0.5");
    s = session.State();
    EXPECT_TRUE(s["row"].empty()) << "the tap went through the star bar to tile " << name;

    floor.SetPosition(home);  // back in the open, the same tap takes it
    session.Run("frames 2");
    session.Run("tap tile " + name);
    session.Run("wait 0.5");
    ASSERT_EQ(session.State()["row"].size(), 1u);
}

TEST(PlayArea, AResizeDuringATilesFlightLeavesEverythingInPlaceAndPlayable) {
    Session session(540, 960, Boards()[2].second);  // the tallest board
    json s = session.State();
    std::string first;
    for (const auto& t : s["board"])
        if (t["touchable"] && t["state"] == "FLOOR") first = t["name"];
    ASSERT_FALSE(first.empty());
    session.Run("tap tile " + first);
    session.Run("frames 6");  // the tile is in the air
    ASSERT_EQ(session.State()["row"][0]["state"], "MOVE_TO_SLOT");
    session.Run("size 720x960");
    session.Run("wait 0.5");

    s = session.State();
    CheckLayout(s, "after the resize to 3:4");
    ASSERT_EQ(s["row"].size(), 1u);
    EXPECT_EQ(s["row"][0]["state"], "SLOT");
    const Rect bar = Rect::Of(s["play"]["slotBar"]);
    const Rect landed = Rect::Of(s["row"][0]["rect"]);
    EXPECT_TRUE(landed.Overlaps(bar)) << landed << " bar " << bar;
    EXPECT_LT(s["play"]["boardScale"].get<float>(), 1.0f);

    // Play goes on: another tile flies to the row, and the screen can grow back.
    std::string second;
    for (const auto& t : s["board"])
        if (t["touchable"] && t["state"] == "FLOOR") second = t["name"];
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(session.Run("tap tile " + second), "");
    session.Run("size 540x960");
    session.Run("wait 0.6");
    s = session.State();
    EXPECT_EQ(s["row"].size(), 2u);
    CheckLayout(s, "back at 9:16");

    // A resize under the pause popup: the popup's buttons stay on screen and take their taps.
    session.Run("tap btnPause");
    session.Run("wait 1");
    session.Run("size 960x960");
    session.Run("wait 0.3");
    s = session.State();
    ASSERT_EQ(s["gameState"], "PAUSE");
    const Rect close = RectEndingIn(s, "PausePopup2/popup/btnClose");
    EXPECT_TRUE(close.Inside({0, 0, 960, 960})) << close;
    EXPECT_EQ(session.Run("tap PausePopup2/popup/btnClose"), "");
    session.Run("wait 0.5");
    s = session.State();
    EXPECT_EQ(s["gameState"], "PLAYING");
    CheckLayout(s, "at 1:1 after the pause");
}

}  // namespace
