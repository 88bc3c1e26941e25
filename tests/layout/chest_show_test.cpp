// The star chest's show at every screen shape: the chest with its lid open, the prize panel and
// the claim button all on the screen, the chest clear of the panel, the button and the prizes
// inside the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support/BareScreen.h"
#include "layout/RewardLayouts.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "rewards/ChestPopup.h"
#include "ui/PVUIButton.h"

namespace {

// Holds edges rather than a position and a size, so joining is plain min and max, and a box turned
// inside out can serve as the empty start of a join.
struct Box {
    float x0, y0, x1, y1;  // screen pixels, y down
    // The slack forgives rounding of up to half a pixel: an edge at -0.4 still counts as inside a
    // box that starts at 0, one at -0.6 does not.
    bool Inside(const Box& o, float slack = 0.5f) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    // Strict comparisons, so boxes that only share an edge do not overlap: one ending at y 300 and
    // one starting at y 300 are apart.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    Box Join(const Box& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

class ChestShow : public ::testing::TestWithParam<std::pair<int, int>> {
  protected:
    // Members are initialised in the order they are declared, whatever this list says: bare, then
    // the reference e into it, then chest, which is built with e. Moving chest above e would use
    // the reference before it is bound.
    ChestShow() : bare(GetParam().first, GetParam().second), chest(&BuildChestPopup(e)) {}
    void Seconds(double s) { bare.Seconds(s); }
    // The node's rectangle on the screen (upright nodes only).
    Box ScreenBox(const eng::GameObject& go) const {
        const auto* canvas = chest->GetComponent<eng::Canvas>();
        const eng::Rect r = go.rectTransform()->rect();
        // Inside out on purpose: the first Join replaces all four values with the first corner.
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const eng::Vec2 corner : {eng::Vec2{r.xMin, r.yMin}, eng::Vec2{r.xMax(), r.yMax()},
                                       eng::Vec2{r.xMin, r.yMax()}, eng::Vec2{r.xMax(), r.yMin}}) {
            // From the node's own space to the world, then back into the space of the chest's
            // canvas, which CanvasToScreen takes. Joining every corner also sorts the edges again
            // when y turns from up to down.
            const eng::Vec3 world = go.rectTransform()->TransformPoint({corner.x, corner.y, 0});
            const eng::Vec3 local = canvas->transform().InverseTransformPoint(world);
            const eng::Vec2 s =
                canvas->CanvasToScreen(local.xy(), e.input.screenWidth, e.input.screenHeight);
            b = b.Join({s.x, s.y, s.x, s.y});
        }
        return b;
    }

    testsupport::BareScreen bare;
    eng::Engine& e = bare.engine;
    ChestPopup* chest;
};

TEST_P(ChestShow, TheOpenChestThePrizesAndTheClaimButtonFitOnTheScreenApart) {
    chest->OpenChestPopup(true);
    Seconds(7.0);  // the whole show: the close button comes last, at 6.5 s
    const Box screen{0, 0, float(e.input.screenWidth), float(e.input.screenHeight)};
    const Box panel = ScreenBox(*chest->popup);
    const Box ribbon = ScreenBox(chest->popup->transform().Find("ribbon")->gameObject());
    // The lid is an object of its own, so the chest's extent is both rectangles together.
    const Box openChest = ScreenBox(*chest->objChest).Join(ScreenBox(*chest->objLid));
    const Box claim = ScreenBox(chest->btnWatchAds->gameObject());
    EXPECT_TRUE(panel.Join(ribbon).Inside(screen));
    EXPECT_TRUE(openChest.Inside(screen));
    // At 960 pixels high this asks for more than 120. Without it a chest still shrunk to a dot
    // would pass the two checks around it.
    EXPECT_GT(openChest.y1 - openChest.y0, screen.y1 / 8) << "shown large, grown in and open";
    EXPECT_FALSE(openChest.Overlaps(panel.Join(ribbon))) << "the chest stands above the panel";
    EXPECT_TRUE(claim.Inside(panel)) << "the claim button belongs to the panel";
    // Guards the loop below, which would pass without checking a single prize if the list were
    // empty.
    ASSERT_GE(chest->contentReward->childCount(), 2);
    for (const eng::Transform* prize : chest->contentReward->children())
        EXPECT_TRUE(ScreenBox(prize->gameObject()).Inside(panel));
    EXPECT_TRUE(chest->btnClose->gameObject().activeInHierarchy());
    EXPECT_TRUE(ScreenBox(chest->btnClose->gameObject()).Inside(screen));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChestShow,
                         ::testing::Values(std::pair{540, 960}, std::pair{720, 960},
                                           std::pair{540, 1170}, std::pair{1600, 900}),
                         [](const auto& info) {
                             // Gives names such as 540x960; gtest takes only letters, digits and
                             // underscores here.
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
