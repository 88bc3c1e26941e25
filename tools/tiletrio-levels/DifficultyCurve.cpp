#include "DifficultyCurve.h"

#include <algorithm>
#include <cmath>

namespace levels {

Band TargetBand(int level) {
    if (level <= 10) return {0.90, 1.0};
    // Where the run of ten starts (0..1 over the game) and the level's place in it (0..9).
    const double progress = std::min(1.0, (level - 11) / 600.0);
    const int place = (level - 1) % 10;
    const double easiest = 0.92 - 0.32 * progress;  // first level of a run
    const double hardest = 0.62 - 0.50 * progress;  // its tenth level
    const double centre = easiest - (easiest - hardest) * place / 9.0;
    const double half = 0.06;
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

int KindsForLevel(int level) {
    const double t = std::sqrt(std::max(0, level - 1) / 700.0);
    return std::clamp(3 + static_cast<int>(std::lround(17 * t)), 3, 20);
}

}  // namespace levels
