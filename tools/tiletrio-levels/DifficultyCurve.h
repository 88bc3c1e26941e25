#pragma once
// The difficulty curve the shipped levels follow, told by the greedy player's win rate: levels
// 1-10 easy, then runs of ten in which the rate falls level by level and climbs again after the
// tenth, harder one; the runs grow harder over the game. Every level also needs the solvable bar.
namespace levels {

struct Band {
    double greedyMin = 0, greedyMax = 1;
    double target() const { return (greedyMin + greedyMax) / 2; }
};

Band TargetBand(int level);

// Item kinds for a level: 3 at level 1, rising to all twenty.
int KindsForLevel(int level);

}  // namespace levels
