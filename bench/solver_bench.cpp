// Solver speed: taps tried per second on one core, over deals of generated boards the greedy
// player loses and that take the search longest, each with a budget of 200 000 taps.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "LayoutGenerator.h"
#include "PlayModel.h"
#include "SearchBoard.h"
#include "Solver.h"

namespace {

struct Deal {
    levels::SearchBoard board;
    std::vector<int> kinds;
};

// Of the first 400 deals the greedy player loses, the 8 that take the search longest: the
// speed of searching, not of setting up.
std::vector<Deal> HardDeals(const LevelFile& level) {
    const levels::SearchBoard board = levels::MakeSearchBoard(level, 50);
    levels::Solver solver;
    std::vector<std::pair<uint64_t, std::vector<int>>> byNodes;
    for (uint64_t seed = 1; byNodes.size() < 400 && seed < 20000; ++seed) {
        std::vector<int> k = levels::DealItems(level, 50, seed);
        if (levels::GreedyWins(board, k)) continue;
        byNodes.emplace_back(solver.Solve(board, k, {200'000, 10}).nodes, std::move(k));
    }
    std::sort(byNodes.begin(), byNodes.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Deal> deals;
    for (size_t i = 0; i < byNodes.size() && i < 8; ++i)
        deals.push_back({board, byNodes[i].second});
    return deals;
}

void Run(benchmark::State& state, const std::vector<Deal>& deals) {
    if (deals.empty()) return state.SkipWithError("no deal for the solver");
    levels::Solver solver;
    uint64_t nodes = 0;
    size_t i = 0;
    for (auto _ : state) {
        const Deal& d = deals[i++ % deals.size()];
        nodes += solver.Solve(d.board, d.kinds, {200'000, 10}).nodes;
    }
    state.counters["nodes/solve"] =
        static_cast<double>(nodes) / static_cast<double>(state.iterations());
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

LevelFile Generated(levels::Shape shape, int width, int height, int floors, int kinds) {
    return levels::GenerateLayout({shape, width, height, floors, 0.85f, kinds, 5});
}

// Nine towers of five tiles, fifteen kinds: nine open tiles at a time, and many deals that can
// only be proven lost by searching them through.
LevelFile Towers() {
    LevelFile level;
    for (int k = 1; k <= 15; ++k) level.items.push_back(static_cast<Config::ITEM_TYPE>(k));
    level.floors.resize(5);
    for (LevelFloor& f : level.floors)
        for (int c = 0; c < 9; ++c) f.cells.push_back({2 * c, 0});
    return level;
}

void BM_SolveTowers(benchmark::State& state) {
    static const std::vector<Deal> deals = HardDeals(Towers());
    Run(state, deals);
}
BENCHMARK(BM_SolveTowers)->Unit(benchmark::kMillisecond);

void BM_SolveMidBoard(benchmark::State& state) {
    static const std::vector<Deal> deals = HardDeals(Generated(levels::Shape::Heart, 8, 9, 3, 10));
    Run(state, deals);
}
BENCHMARK(BM_SolveMidBoard)->Unit(benchmark::kMillisecond);

void BM_SolveLargeBoard(benchmark::State& state) {
    static const std::vector<Deal> deals =
        HardDeals(Generated(levels::Shape::Rectangle, 10, 13, 5, 20));
    Run(state, deals);
}
BENCHMARK(BM_SolveLargeBoard)->Unit(benchmark::kMillisecond);

}  // namespace
