// The play area on the screen shapes we ship for, and fitting boards into it.
#include "rules/PlayArea.h"

#include <gtest/gtest.h>

namespace {

using rules::Box;
using rules::FitBoard;
using rules::PlayAreaFor;

// The fitted board's corners.
Box Fitted(const rules::BoardFit& fit, const Box& b) {
    return Box::Of(fit.X(b.xMin), fit.Y(b.yMin), fit.X(b.xMax), fit.Y(b.yMax));
}

TEST(PlayArea, LiesBetweenTheTopBarAndTheSlotRowOnEveryShape) {
    // Worked by hand from the HUD's figures: at 9:16 a canvas unit is 21 / 1920 world units, the
    // top bar reaches 236 units down, the slot bar stands 1.7 on the footer's 220, 16 of margin.
    const float u916 = 21.f / 1920;
    const Box a = PlayAreaFor(540, 960);
    EXPECT_NEAR(a.yMax, 10.5f - 252 * u916, 1e-4f);
    EXPECT_NEAR(a.yMin, -10.5f + 236 * u916 + 1.7f, 1e-4f);
    EXPECT_NEAR(a.xMax, 11.8125f / 2 - 16 * u916, 1e-4f);
    EXPECT_FLOAT_EQ(a.xMin, -a.xMax);

    // The camera keeps the board's width: every shape has the same width of play area at the
    // same pixel width, but 3:4 loses height (the UI grows with the height there) and 9:19.5
    // gains it, with the top bar moved down 64 units for the notch.
    const Box tablet = PlayAreaFor(720, 960);
    const Box tall = PlayAreaFor(540, 1170);
    EXPECT_NEAR(tablet.width(), a.width() + 16 * (u916 - 15.75f / 1920) * 2, 1e-4f);
    EXPECT_NEAR(tall.width(), a.width(), 1e-4f);
    EXPECT_NEAR(tablet.yMax, 7.875f - 252 * 15.75f / 1920, 1e-4f);
    EXPECT_NEAR(tall.yMax, rules::ViewFor(540, 1170).halfHeight - (64 + 252) * u916, 1e-4f);
    EXPECT_LT(tablet.height(), 0.75f * a.height());
    EXPECT_GT(tall.height(), a.height());

    // The pixel size does not matter, only the shape.
    const Box big = PlayAreaFor(1080, 1920);
    EXPECT_NEAR(big.yMax, a.yMax, 1e-4f);
    EXPECT_NEAR(big.xMin, a.xMin, 1e-4f);
}

TEST(PlayArea, ANineCellRowAtScaleOneFitsTheWidthOfEveryShape) {
    // Nine cells of 1.2 centred on 0: the outer tiles' pictures reach 0.71 past their centres.
    const Box row = [] {
        Box b;
        for (int i = -4; i <= 4; ++i) b.Add(rules::TileBox(1.2f * static_cast<float>(i), 0, 1));
        return b;
    }();
    EXPECT_NEAR(row.width(), 9.6f + 248 * 1.14f / 200, 1e-4f);
    for (auto [w, h] : {std::pair{540, 960}, {720, 960}, {540, 1170}, {390, 844}}) {
        const Box area = PlayAreaFor(w, h);
        EXPECT_GE(area.width(), row.width()) << w << "x" << h;
    }
}

TEST(FitBoard, LeavesAFittingBoardAloneAndShrinksAndCentresAnyOther) {
    const Box area = Box::Of(-5, -4, 5, 6);  // 10 x 10, centred at (0, 1)
    struct Case {
        const char* what;
        Box board;
        float scale;
    };
    const Case cases[] = {
        {"inside", Box::Of(-3, -2, 3, 5), 1},
        {"exactly the area", area, 1},
        {"too tall", Box::Of(-2, -8, 2, 12), 0.5f},
        {"too wide", Box::Of(-10, 0, 15, 4), 0.4f},
        {"small but off to the top", Box::Of(-1, 5, 1, 8), 1},
        {"too big both ways, height rules", Box::Of(-10, -10, 10, 30), 0.25f},
    };
    for (const Case& c : cases) {
        const rules::BoardFit fit = FitBoard(c.board, area);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.what;
        const Box placed = Fitted(fit, c.board);
        EXPECT_TRUE(area.Contains(placed)) << c.what;
        if (area.Contains(c.board)) {
            EXPECT_TRUE(fit.identity()) << c.what;
        } else {
            EXPECT_NEAR(placed.centreX(), area.centreX(), 1e-4f) << c.what;
            EXPECT_NEAR(placed.centreY(), area.centreY(), 1e-4f) << c.what;
        }
    }
    EXPECT_TRUE(FitBoard(Box{}, area).identity());  // no tiles: nothing to move
}

TEST(FitBoard, ScaleNeededIsOneWhereTheBoardFitsAndShrinksOnWiderScreens) {
    // Twelve rows of tiles at scale 1, centred 1.2 up: taller than the 9:16 play area by a little,
    // and much taller than the 3:4 one.
    Box board;
    for (int r = 0; r < 12; ++r)
        board.Add(rules::TileBox(0, 1.2f * (static_cast<float>(r) - 5.5f) + 1.2f, 1));
    const float phone = rules::ScaleNeeded(board, 540, 960);
    const float tablet = rules::ScaleNeeded(board, 720, 960);
    EXPECT_LT(phone, 1);
    EXPECT_GT(phone, 0.9f);
    EXPECT_NEAR(tablet, PlayAreaFor(720, 960).height() / board.height(), 1e-5f);
    EXPECT_FLOAT_EQ(rules::ScaleNeeded(rules::TileBox(0, 0, 1), 720, 960), 1);
}

}  // namespace
