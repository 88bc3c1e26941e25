/*
 * Plays one level over a run of seeded deals and counts how they end. The players go first, and
 * the solver is asked only about deals none of them won, since a win already settles that a deal
 * can be won. A deal counts as solved, noWin or unknown only when solving reached it, so tried is
 * the sum of those three.
 */
#include "LevelMeasure.h"

#include "PlayModel.h"
#include "Players.h"
#include "SearchBoard.h"
#include "board/BoardBounds.h"
#include "rules/PlayArea.h"

namespace levels {

// Level and deal fill separate halves of the word, and the mixing steps after that can be undone,
// so under one seed no two pairs of level and deal share a deal seed.
uint64_t DealSeed(uint64_t seed, int level, int deal) {
    uint64_t x = seed * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(level) << 32) ^
                 static_cast<uint64_t>(deal);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    return x ^ (x >> 29);
}

void MeasureFit(const LevelFile& level, LevelMeasure& m) {
    const rules::Box board = BoardBounds(level);
    // These pointers follow the order of kMeasuredShapes: index i ties a shape to its field, so a
    // shape added or moved there must be matched here.
    float* fits[] = {&m.fit9x16, &m.fit3x4, &m.fit9x19_5};
    for (size_t i = 0; i < std::size(kMeasuredShapes); ++i)
        *fits[i] = rules::ScaleNeeded(board, kMeasuredShapes[i].width, kMeasuredShapes[i].height);
}

LevelMeasure MeasureLevel(const LevelFile& level, int levelNumber, const MeasureOptions& options,
                          Solver& solver) {
    const SearchBoard board = MakeSearchBoard(level, levelNumber);
    LevelMeasure m;
    m.level = levelNumber;
    m.tiles = board.size();
    m.floors = static_cast<int>(level.floors.size());
    m.kinds = static_cast<int>(level.items.size());
    m.openAtStart = OpenAtStart(board);
    MeasureFit(level, m);
    for (char h : HiddenTiles(board, std::vector<char>(static_cast<size_t>(board.size()), 1)))
        m.hiddenAtStart += h;
    m.deals = options.deals;
    int failures = 0;
    for (int d = 0; d < options.deals; ++d) {
        const uint64_t dealSeed = DealSeed(options.seed, levelNumber, d);
        const std::vector<int> kinds = DealItems(level, levelNumber, dealSeed);
        // The players' ties draw from their own seed, apart from the deal's.
        const uint64_t tieSeed = dealSeed ^ 0x7135EEDull;
        bool won = GreedyWins(board, kinds, &m.largestOpen);
        m.greedyWins += won;
        const PlayResult careful = PlayCareful(board, kinds, tieSeed);
        m.carefulWins += careful.won;
        m.carefulScares += careful.peakRow >= 6;
        won = won || careful.won;
        if (d < options.plannerDeals) {
            ++m.plannerDeals;
            const bool planned = PlayPlanned(board, kinds, tieSeed).won;
            m.plannerWins += planned;
            won = won || planned;
        }
        if (!options.solve) continue;
        // This skips the solving and not the deal, so the players' rates still cover all deals.
        // With a limit of 10, the eleventh failure is the last deal solved for.
        if (options.stopAfterFailures >= 0 && failures > options.stopAfterFailures) continue;
        ++m.tried;
        if (won) {
            ++m.solved;  // a win is a proof too
            continue;
        }
        SolveResult r = solver.Solve(board, kinds, options.limits);
        m.nodes += r.nodes;
        if (r.verdict == Verdict::Unknown) {
            r = solver.Solve(board, kinds, options.secondLimits);
            m.nodes += r.nodes;
        }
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
