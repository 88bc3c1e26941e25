#pragma once
// Twin layouts: two levels that look alike. Each floor is centred on its own (the middle of its
// cells' bounds), floor i of one level is laid on floor i of the other, and the cells they have
// in common are counted over all floors; the share is that count over the larger level's cells.
// Two levels are twins when they share more than kTwinShare of their cells.
#include <map>
#include <memory>
#include <shared_mutex>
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

struct CentredLevel;

// Levels to hold new layouts against, safe to share between threads.
class TwinIndex {
  public:
    TwinIndex();
    ~TwinIndex();
    // Adds or replaces level `number`.
    void Put(int number, const LevelFile& level);
    // A level held (other than `except`) that `level` is a twin of, or 0.
    int TwinOf(const LevelFile& level, int except) const;

  private:
    mutable std::shared_mutex mutex_;
    std::map<int, std::unique_ptr<CentredLevel>> levels_;
};

// Every pair of the numbered levels that shares more than kTwinShare.
std::vector<TwinPair> FindTwins(const std::vector<std::pair<int, const LevelFile*>>& levels);

}  // namespace levels
