// The player models on hand-made positions where the right tap is known, and the measures'
// second search pass on deals the first budget leaves open.
#include <gtest/gtest.h>

#include <set>

#include "LevelMeasure.h"
#include "Players.h"
#include "SearchBoard.h"

namespace {

using namespace levels;

// Floor 0 at the origin, floor 1 half a cell up and right: a floor-1 tile at cell (x, y) rests on
// the floor-0 cells (x, y), (x + 1, y), (x, y + 1) and (x + 1, y + 1).
LevelFile TwoFloors(std::vector<Vector2Int> lower, std::vector<Vector2Int> upper) {
    LevelFile level;
    level.items = {Config::ITEM_TYPE::ITEM_1};
    level.floors.resize(2);
    level.floors[0].cells = std::move(lower);
    level.floors[1].position = {0.6f, 0.6f};
    level.floors[1].cells = std::move(upper);
    return level;
}

enum Kind { A = 1, B, C, D, E, F, G };

TEST(Players, CarefulTakesTheBiggestUncoverButThePlannerSeesTheTripleBehindTheSmallerOne) {
    // Five open tiles to fill the row with A A B C D; X (kind E) covers two Fs, Y (kind G)
    // covers the third A, which shows three of its quarters.
    const SearchBoard board = MakeSearchBoard(
        TwoFloors({{0, -10}, {2, -10}, {4, -10}, {6, -10}, {8, -10}, {10, -1}, {20, -1}, {11, 0}},
                  {{10, -1}, {20, -1}}),
        7);
    // Creation order: floor 0 row by row (y = -10, -1, 0), then floor 1.
    const std::vector<int> kinds = {A, A, B, C, D, F, A, F, E, G};
    const int x = 8, y = 9;
    ASSERT_EQ(board.covers[x].size(), 2u);
    ASSERT_EQ(board.covers[y], std::vector<int>{6});
    SearchState s;
    ASSERT_TRUE(s.Load(board, kinds));
    for (int t = 0; t < 5; ++t) s.Take(t);
    ASSERT_EQ(s.rowSize, 5);
    for (uint64_t seed = 0; seed < 8; ++seed) {
        std::mt19937_64 rng(seed);
        // Taking X leaves six in the row and no triple to finish: the careful player is stuck.
        EXPECT_EQ(CarefulChoice(s, rng), x);
        EXPECT_EQ(PlannerChoice(board, s, rng), y);
    }
    s.Take(x);
    std::mt19937_64 rng(1);
    EXPECT_EQ(CarefulChoice(s, rng), -1) << "only taps that fill the row without a triple";
}

TEST(Players, CarefulFinishesATripleFirstThenAddsToTheRowAndDrawsItsTies) {
    // Open leaves only: the row's kinds come first, and ties are drawn, not given to the lower
    // kind or tile.
    const SearchBoard board = MakeSearchBoard(
        TwoFloors({{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}, {12, 0}}, {}), 7);
    SearchState s;
    ASSERT_TRUE(s.Load(board, {A, B, C, B, A, C, A}));
    std::set<int> firsts;
    for (uint64_t seed = 0; seed < 64; ++seed) {
        std::mt19937_64 rng(seed);
        firsts.insert(CarefulChoice(s, rng));
    }
    EXPECT_EQ(firsts.size(), 7u) << "every tile is an equal first tap";
    s.Take(0);  // A
    s.Take(4);  // A: a pair waits
    std::mt19937_64 rng(3);
    EXPECT_EQ(CarefulChoice(s, rng), 6) << "the third A";
    s.Take(6);
    s.Take(1);  // B
    EXPECT_EQ(CarefulChoice(s, rng), 3) << "the other B";
}

TEST(Players, HiddenTilesAreThoseWhoseEveryQuarterLiesUnderAHigherTile) {
    // Floor 0: (0, 0) under one tile exactly above it; (4, 0) under one half-offset tile
    // (three quarters show); (8, 0) under four half-offset tiles (all four quarters covered).
    LevelFile level;
    level.items = {Config::ITEM_TYPE::ITEM_1};
    level.floors.resize(3);
    level.floors[0].cells = {{0, 0}, {4, 0}, {8, 0}};
    level.floors[1].cells = {{0, 0}};
    level.floors[2].position = {0.6f, 0.6f};
    level.floors[2].cells = {{3, 0}, {7, -1}, {8, -1}, {7, 0}, {8, 0}};
    const SearchBoard board = MakeSearchBoard(level, 7);
    std::vector<char> onBoard(static_cast<size_t>(board.size()), 1);
    const std::vector<char> hidden = HiddenTiles(board, onBoard);
    EXPECT_EQ(std::vector<char>(hidden.begin(), hidden.begin() + 3), (std::vector<char>{1, 0, 1}));
    onBoard[static_cast<size_t>(board.size() - 1)] = 0;  // one of the four leaves
    EXPECT_EQ(HiddenTiles(board, onBoard)[2], 0);
}

TEST(Measure, ASecondSearchResolvesTheDealsTheFirstBudgetLeavesOpen) {
    // Six towers of five tiles and ten kinds: the players lose most deals, and proving them
    // takes the solver more than a handful of taps.
    LevelFile level;
    for (int k = 1; k <= 10; ++k) level.items.push_back(static_cast<Config::ITEM_TYPE>(k));
    level.floors.resize(5);
    for (LevelFloor& f : level.floors)
        for (int x = 0; x < 12; x += 2) f.cells.push_back({x, 0});
    Solver solver;
    MeasureOptions o;
    o.deals = 20;
    o.plannerDeals = 0;
    o.limits = {5, 10};
    o.secondLimits = {5, 10};
    const LevelMeasure capped = MeasureLevel(level, 7, o, solver);
    ASSERT_GT(capped.unknown, 0) << "the case needs more than the first budget";
    o.secondLimits = {2'000'000, 60};
    const LevelMeasure m = MeasureLevel(level, 7, o, solver);
    EXPECT_EQ(m.unknown, 0);
    EXPECT_EQ(m.tried, o.deals);
    EXPECT_EQ(m.solved + m.noWin, o.deals);
    EXPECT_GE(m.solved, capped.solved);
}

}  // namespace
