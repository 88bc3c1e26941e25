// The solver against plain exhaustive play on the rules model: on small random deals it finds a
// win exactly when one exists, and every sequence it returns wins on the model. Hand-made deals
// cover the verdicts and the budgets.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <set>

#include "PlayModel.h"
#include "SearchBoard.h"
#include "Solver.h"

namespace {

using namespace levels;

// Every tap order, no pruning and no move order; positions already lost are remembered by the
// taken tiles (which fix the row). The reference the solver's pruning must agree with.
bool WinnableByBruteForce(const PlayModel& play, uint32_t taken, std::set<uint32_t>& lost) {
    if (play.outcome() != Outcome::Playing) return play.outcome() == Outcome::Won;
    if (lost.count(taken)) return false;
    for (int t : play.OpenTiles()) {
        PlayModel next = play;
        next.Tap(t);
        if (WinnableByBruteForce(next, taken | 1u << t, lost)) return true;
    }
    lost.insert(taken);
    return false;
}

bool WinsOnModel(const SearchBoard& board, const std::vector<int>& kinds,
                 const std::vector<int>& taps) {
    PlayModel play(board, kinds);
    for (int t : taps) {
        if (!play.CanTap(t)) return false;
        play.Tap(t);
    }
    return play.outcome() == Outcome::Won;
}

// A board of single tiles stacked into columns: column c holds heights[c] tiles, one per floor.
// (The search takes any number of floors; a level file holds five at most.)
SearchBoard Columns(const std::vector<int>& heights) {
    LevelFile level;
    level.items = {Config::ITEM_TYPE::ITEM_1};
    int floors = 0;
    for (int h : heights) floors = std::max(floors, h);
    level.floors.resize(static_cast<size_t>(floors));
    for (size_t c = 0; c < heights.size(); ++c)
        for (int f = 0; f < heights[c]; ++f)
            level.floors[static_cast<size_t>(f)].cells.push_back({static_cast<int>(c) * 2, 0});
    return MakeSearchBoard(level, 7);
}

TEST(Solver, AgreesWithExhaustivePlayOnSmallDeals) {
    std::mt19937_64 rng(3);
    int wins = 0, noWins = 0;
    for (int round = 0; round < 24; ++round) {
        // Columns of two to eight tiles, 21 or 24 tiles, seven or eight kinds: enough kinds to
        // fill the row, few enough open tiles to lose.
        std::vector<int> heights;
        const int n = round % 2 ? 21 : 24;
        for (int left = n; left > 0;) {
            heights.push_back(std::min(left, 2 + static_cast<int>(rng() % 7)));
            left -= heights.back();
        }
        const SearchBoard board = Columns(heights);
        std::vector<int> kinds;
        for (int t = 0; t < n / 3; ++t)
            for (int k = 0; k < 3; ++k) kinds.push_back(1 + t);
        std::shuffle(kinds.begin(), kinds.end(), rng);

        Solver solver;
        const SolveResult r = solver.Solve(board, kinds, {});
        std::set<uint32_t> lost;
        const bool winnable = WinnableByBruteForce(PlayModel(board, kinds), 0, lost);
        ASSERT_NE(r.verdict, Verdict::Unknown);
        ASSERT_EQ(r.verdict == Verdict::Win, winnable) << "round " << round;
        if (winnable) {
            EXPECT_TRUE(WinsOnModel(board, kinds, r.taps)) << "round " << round;
        }
        (winnable ? wins : noWins)++;
    }
    EXPECT_GT(wins, 3);
    EXPECT_GT(noWins, 3);
    std::cout << wins << " won, " << noWins << " lost\n";
}

TEST(Solver, VerdictsAndBudgets) {
    // One tower of 21 tiles: taps come top down, so the row fills with seven kinds
    // before any pair when the top seven differ, and the deal is lost whatever one does.
    const SearchBoard tower = Columns({21});
    std::vector<int> lost;
    for (int k = 1; k <= 7; ++k) lost.insert(lost.begin(), k);  // the top seven: 7..1 distinct
    for (int round = 0; round < 2; ++round)
        for (int k = 1; k <= 7; ++k) lost.insert(lost.begin(), k);
    std::vector<int> won;
    for (int k = 1; k <= 7; ++k)
        for (int c = 0; c < 3; ++c) won.push_back(k);

    // Seven towers side by side, 7 x 3 = 21 tiles, each tower one kind: many wins, found fast.
    const SearchBoard towers = Columns({3, 3, 3, 3, 3, 3, 3});
    Solver solver;
    EXPECT_EQ(solver.Solve(tower, lost, {}).verdict, Verdict::NoWin);
    const SolveResult r = solver.Solve(tower, won, {});
    ASSERT_EQ(r.verdict, Verdict::Win);
    EXPECT_TRUE(WinsOnModel(tower, won, r.taps));

    // A mixed deal on the towers that needs search, given too few nodes, is unknown.
    std::vector<int> mixed;
    for (int t = 0; t < 21; ++t) mixed.push_back(1 + (t * 5) % 7);
    const SolveResult full = solver.Solve(towers, mixed, {});
    ASSERT_NE(full.verdict, Verdict::Unknown);
    ASSERT_GT(full.nodes, 2u);
    EXPECT_EQ(solver.Solve(towers, mixed, {full.nodes - 1, 10}).verdict, Verdict::Unknown);
    EXPECT_EQ(solver.Solve(towers, mixed, {1'000'000, 0}).verdict, Verdict::Unknown);
}

}  // namespace
