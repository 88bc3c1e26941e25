#pragma once
// What a shipped level must be beyond a readable file: triples only, at most 300 tiles, distinct
// item kinds among the twenty pictures, star thresholds that do not go down, rewards that are not
// negative, a scale and position that keep the board on screen, and on level 1 a floor 1 that
// leaves room for the first tutorial's tiles.
#include <string>
#include <vector>

#include "board/LevelFile.h"

namespace levels {

inline constexpr int kMaxTiles = 300;

std::vector<std::string> RuleFaults(const LevelFile& level, int levelNumber);

}  // namespace levels
