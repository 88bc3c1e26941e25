#pragma once
// Designs one level for its place on the curve: layouts are drawn from a difficulty setting that
// moves up or down with the greedy player's measured win rate until one lands in the level's band
// and passes the solvable bar.
#include <cstdint>

#include "LayoutGenerator.h"
#include "LevelMeasure.h"

namespace levels {

struct DesignedLevel {
    LevelFile level;
    LevelMeasure measure;
    LayoutParams params;
    int attempts = 0;
    bool inBand = false;
};

DesignedLevel DesignLevel(int levelNumber, uint64_t seed, const MeasureOptions& options,
                          Solver& solver, int maxAttempts = 80);

// The layout parameters for a difficulty setting in [0, 1].
LayoutParams ParamsFor(int levelNumber, double difficulty, uint64_t seed);

}  // namespace levels
