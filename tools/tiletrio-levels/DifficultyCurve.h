#pragma once
// The difficulty curve the shipped levels follow, told by the careful player's win rate
// (Players.h): levels 1-10 easy, then runs of ten in which the rate falls level by level and
// climbs again after the tenth, hardest one. Both the runs' first levels and their tenth keep
// getting harder to the last level. Every level also needs the solvable bar.
namespace levels {

struct Band {
    double min = 0, max = 1;  // the careful player's win rate on the designer's deals
    double target() const { return (min + max) / 2; }
};

Band TargetBand(int level);

// Item kinds for a level at middling difficulty: 3 at level 1, rising to all twenty.
int KindsForLevel(int level);

}  // namespace levels
