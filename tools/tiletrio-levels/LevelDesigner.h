#pragma once
// Designs one level for its place on the curve: layouts are drawn from a difficulty setting that
// moves up or down with the careful player's measured win rate until one lands in the level's
// band, passes the solvable bar with room to spare, keeps to the mechanics its stage of the game
// calls for (floors, tiles open at the start) and is no twin of a level already accepted.
// Levels 5-30 follow a lesson plan that brings in one idea at a time.
#include <cstdint>
#include <functional>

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

// What an accepted layout must also be (e.g. no twin of another level); empty: anything.
using LayoutCheck = std::function<bool(const LevelFile&)>;

DesignedLevel DesignLevel(int levelNumber, uint64_t seed, const MeasureOptions& options,
                          Solver& solver, const LayoutCheck& check = {}, int maxAttempts = 80);

// The layout parameters for a difficulty setting in [0, 1].
LayoutParams ParamsFor(int levelNumber, double difficulty, uint64_t seed);

// What levels 5-30 teach, one idea each (null past them).
const char* LessonOf(int levelNumber);

// The solvable share the designer asks of its own deals: above the shipping bar, so that fresh
// deals clear the bar too.
inline constexpr double kDesignSolvableBar = 0.975;

}  // namespace levels
