#include "LevelMeasure.h"

#include "PlayModel.h"
#include "SearchBoard.h"
#include "board/BoardBounds.h"
#include "rules/PlayArea.h"

namespace levels {

uint64_t DealSeed(uint64_t seed, int level, int deal) {
    uint64_t x = seed * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(level) << 32) ^
                 static_cast<uint64_t>(deal);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    return x ^ (x >> 29);
}

void MeasureFit(const LevelFile& level, LevelMeasure& m) {
    const rules::Box board = BoardBounds(level);
    float* fits[] = {&m.fit9x16, &m.fit3x4, &m.fit9x19_5};
    for (size_t i = 0; i < std::size(kMeasuredShapes); ++i)
        *fits[i] = rules::ScaleNeeded(board, kMeasuredShapes[i].width, kMeasuredShapes[i].height);
}

LevelMeasure MeasureLevel(const LevelFile& level, int levelNumber, const MeasureOptions& options,
                          Solver& solver, bool greedyOnly) {
    const SearchBoard board = MakeSearchBoard(level, levelNumber);
    LevelMeasure m;
    m.level = levelNumber;
    m.tiles = board.size();
    m.floors = static_cast<int>(level.floors.size());
    m.kinds = static_cast<int>(level.items.size());
    m.openAtStart = OpenAtStart(board);
    MeasureFit(level, m);
    m.deals = options.deals;
    int failures = 0;
    for (int d = 0; d < options.deals; ++d) {
        const std::vector<int> kinds =
            DealItems(level, levelNumber, DealSeed(options.seed, levelNumber, d));
        if (GreedyWins(board, kinds, &m.largestOpen)) {
            ++m.greedyWins;
            ++m.solved;  // a greedy win is a proof too
            continue;
        }
        if (greedyOnly) continue;
        if (options.stopAfterFailures >= 0 && failures > options.stopAfterFailures) continue;
        const SolveResult r = solver.Solve(board, kinds, options.limits);
        m.nodes += r.nodes;
        if (r.verdict == Verdict::Win) {
            ++m.solved;
        } else {
            ++failures;
            (r.verdict == Verdict::NoWin ? m.noWin : m.unknown)++;
        }
    }
    return m;
}

}  // namespace levels
