#pragma once
// Twin layouts: two levels that look alike. Each floor is centred on its own (the middle of its
// cells' bounds), floor i of one level is laid on floor i of the other, and the cells they have
// in common are counted over all floors; the share is that count over the larger level's cells.
// Two levels are twins when they share more than kTwinShare of their cells.
#include <utility>
#include <vector>

#include "board/LevelFile.h"

namespace levels {

inline constexpr double kTwinShare = 0.70;

// The share of cells two levels have in common, 0..1 (1: the same layout).
double SharedCells(const LevelFile& a, const LevelFile& b);

struct TwinPair {
    int a = 0, b = 0;  // level numbers, a < b
    double shared = 0;
};

// Every pair of the numbered levels that shares more than kTwinShare.
std::vector<TwinPair> FindTwins(const std::vector<std::pair<int, const LevelFile*>>& levels);

}  // namespace levels
