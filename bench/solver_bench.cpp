// Solver speed: taps tried per second on one core, over deals of generated boards the greedy
// player loses (so that the search has to work), each with a budget of 200 000 taps.
#include <benchmark/benchmark.h>

#include "LayoutGenerator.h"
#include "PlayModel.h"
#include "SearchBoard.h"
#include "Solver.h"

namespace {

struct Deal {
    levels::SearchBoard board;
    std::vector<int> kinds;
};

std::vector<Deal> HardDeals(levels::Shape shape, int width, int height, int floors, int kinds) {
    const LevelFile level = levels::GenerateLayout({shape, width, height, floors, 0.85f, kinds, 5});
    const levels::SearchBoard board = levels::MakeSearchBoard(level, 50);
    std::vector<Deal> deals;
    for (uint64_t seed = 1; deals.size() < 16 && seed < 2000; ++seed) {
        std::vector<int> k = levels::DealItems(level, 50, seed);
        if (!levels::GreedyWins(board, k)) deals.push_back({board, std::move(k)});
    }
    return deals;
}

void Run(benchmark::State& state, const std::vector<Deal>& deals) {
    levels::Solver solver;
    uint64_t nodes = 0;
    size_t i = 0;
    for (auto _ : state) {
        const Deal& d = deals[i++ % deals.size()];
        nodes += solver.Solve(d.board, d.kinds, {200'000, 10}).nodes;
    }
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

void BM_SolveMidBoard(benchmark::State& state) {
    static const std::vector<Deal> deals = HardDeals(levels::Shape::Heart, 8, 9, 3, 10);
    Run(state, deals);
}
BENCHMARK(BM_SolveMidBoard)->Unit(benchmark::kMillisecond);

void BM_SolveLargeBoard(benchmark::State& state) {
    static const std::vector<Deal> deals = HardDeals(levels::Shape::Rectangle, 10, 13, 5, 20);
    Run(state, deals);
}
BENCHMARK(BM_SolveLargeBoard)->Unit(benchmark::kMillisecond);

}  // namespace
