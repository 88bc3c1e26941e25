#pragma once
// What a shipped level must be beyond what the reader accepts (rules/LevelLimits.h): at most
// 300 tiles, each listed item kind distinct and dealt at least once, a scale and position that
// keep the board on screen, and on level 1 a floor 1 that leaves room for the first tutorial's
// tiles.
#include <string>
#include <vector>

#include "board/LevelFile.h"

namespace levels {

inline constexpr int kMaxTiles = 300;
// Levels 1-4 carry the tutorials and are made by hand (tools/levels/make_levels.py); they stay
// as they are, and the twin rule does not hold them against each other.
inline constexpr int kHandMadeLevels = 4;
inline constexpr float kMinScale = 0.3f, kMaxScale = 2.0f;
inline constexpr float kMaxOffCentre = 10;

std::vector<std::string> RuleFaults(const LevelFile& level, int levelNumber);

}  // namespace levels
