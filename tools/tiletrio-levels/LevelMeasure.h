#pragma once
// What one level is like to play: over many random deals, dealt as the game deals them, the
// share the solver proves winnable and the share the greedy player wins; and its size.
#include <cstdint>
#include <string>

#include "Solver.h"
#include "board/LevelFile.h"

namespace levels {

struct MeasureOptions {
    int deals = 200;
    uint64_t seed = 1;  // deal d of level N uses DealSeed(seed, N, d)
    SolveLimits limits{300'000, 2.0};
    // Stop solving once this many deals are not proven winnable (-1: solve every deal).
    int stopAfterFailures = -1;
};

struct LevelMeasure {
    int level = 0;
    int tiles = 0, floors = 0, kinds = 0;
    int openAtStart = 0, largestOpen = 0;  // open tiles on the full board; most during greedy play
    int deals = 0;
    int greedyWins = 0;
    int solved = 0;  // deals proven winnable
    int noWin = 0, unknown = 0;
    uint64_t nodes = 0;  // taps the solver tried
    // The scale the play screen gives the board to keep it inside its play area (1 where it fits
    // as the file places it) at 9:16 (540 x 960), 3:4 (720 x 960) and 9:19.5 (540 x 1170).
    float fit9x16 = 1, fit3x4 = 1, fit9x19_5 = 1;

    double greedyRate() const { return deals ? double(greedyWins) / deals : 0; }
    double solvableRate() const { return deals ? double(solved) / deals : 0; }
};

uint64_t DealSeed(uint64_t seed, int level, int deal);

// The screen shapes the levels are measured on, and the play area's scale on each.
struct ScreenShape {
    const char* name;
    int width, height;
};
inline constexpr ScreenShape kMeasuredShapes[] = {
    {"9:16", 540, 960}, {"3:4", 720, 960}, {"9:19.5", 540, 1170}};
void MeasureFit(const LevelFile& level, LevelMeasure& m);

// Greedy play over every deal (cheap), then the solver unless `greedyOnly`. One thread; the
// caller spreads levels over cores.
LevelMeasure MeasureLevel(const LevelFile& level, int levelNumber, const MeasureOptions& options,
                          Solver& solver, bool greedyOnly = false);

// Solvable share needed to ship a level.
inline constexpr double kSolvableBar = 0.95;

}  // namespace levels
