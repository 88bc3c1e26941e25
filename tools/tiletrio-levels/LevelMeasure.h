#pragma once
// What one level is like to play: over many random deals, dealt as the game deals them, the
// share the solver proves winnable and the shares three players win (greedy, careful, planner;
// Players.h); and its size and shape.
#include <cmath>
#include <cstdint>
#include <string>

#include "Solver.h"
#include "board/LevelFile.h"

namespace levels {

struct MeasureOptions {
    int deals = 200;
    int plannerDeals = 200;  // the planner plays the first this many of the deals
    uint64_t seed = 1;       // deal d of level N uses DealSeed(seed, N, d)
    SolveLimits limits{300'000, 2.0};
    // A deal the first budget leaves open is searched again with this one before it counts as
    // unknown.
    SolveLimits secondLimits{8'000'000, 40.0};
    // Stop solving once more than this many deals are not proven winnable (-1: solve every deal).
    int stopAfterFailures = -1;
    bool solve = true;  // false: the players only
};

struct LevelMeasure {
    int level = 0;
    int tiles = 0, floors = 0, kinds = 0;
    int openAtStart = 0, hiddenAtStart = 0;  // open, and showing nothing, on the full board
    int largestOpen = 0;                     // most open at once during greedy play
    int deals = 0;
    int greedyWins = 0, carefulWins = 0;
    int carefulScares = 0;  // careful plays (won or lost) whose row held six tiles
    int plannerDeals = 0, plannerWins = 0;
    int tried = 0;   // deals with a verdict: all of them unless solving stopped early
    int solved = 0;  // deals proven winnable (a player's win is a proof too)
    int noWin = 0, unknown = 0;
    uint64_t nodes = 0;  // taps the solver tried
    // The scale the play screen gives the board to keep it inside its play area (1 where it fits
    // as the file places it) at 9:16 (540 x 960), 3:4 (720 x 960) and 9:19.5 (540 x 1170).
    float fit9x16 = 1, fit3x4 = 1, fit9x19_5 = 1;

    double greedyRate() const { return deals ? double(greedyWins) / deals : 0; }
    double carefulRate() const { return deals ? double(carefulWins) / deals : 0; }
    double plannerRate() const { return plannerDeals ? double(plannerWins) / plannerDeals : 0; }
    double solvableRate() const { return deals ? double(solved) / deals : 0; }
};

// The standard error of a rate measured over n deals.
inline double Spread(double rate, int n) {
    return n ? std::sqrt(rate * (1 - rate) / n) : 0;
}

uint64_t DealSeed(uint64_t seed, int level, int deal);

// The screen shapes the levels are measured on, and the play area's scale on each.
struct ScreenShape {
    const char* name;
    int width, height;
};
inline constexpr ScreenShape kMeasuredShapes[] = {
    {"9:16", 540, 960}, {"3:4", 720, 960}, {"9:19.5", 540, 1170}};
void MeasureFit(const LevelFile& level, LevelMeasure& m);

// The players over every deal (the planner over the first plannerDeals), then the solver on the
// deals no player won, unless options.solve is false. One thread; the caller spreads levels
// over cores.
LevelMeasure MeasureLevel(const LevelFile& level, int levelNumber, const MeasureOptions& options,
                          Solver& solver);

// Solvable share needed to ship a level.
inline constexpr double kSolvableBar = 0.95;

}  // namespace levels
