#include "DifficultyCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace levels {

namespace {

struct Point {
    double level, rate;
};

double Along(const Point* points, int count, double level) {
    if (level <= points[0].level) return points[0].rate;
    for (int i = 1; i < count; ++i)
        if (level <= points[i].level) {
            const Point a = points[i - 1], b = points[i];
            return a.rate + (b.rate - a.rate) * (level - a.level) / (b.level - a.level);
        }
    return points[count - 1].rate;
}

// The careful player's rate on a run's first (easiest) and tenth (hardest) level, by the run's
// first level.
constexpr Point kEasiest[] = {{11, 0.99}, {100, 0.93}, {400, 0.80}, {1000, 0.62}};
constexpr Point kHardest[] = {{11, 0.84}, {100, 0.58}, {400, 0.40}, {900, 0.26}, {1000, 0.22}};

}  // namespace

Band TargetBand(int level) {
    if (level <= 9) return {0.96, 1.0};
    if (level == 10) return {0.90, 0.97};  // the harder tenth: the row runs full now and then
    const int runStart = (level - 1) / 10 * 10 + 1;
    const int place = (level - 1) % 10;  // 0..9
    const double easiest = Along(kEasiest, static_cast<int>(std::size(kEasiest)), runStart);
    const double hardest = Along(kHardest, static_cast<int>(std::size(kHardest)), runStart);
    const double centre = easiest - (easiest - hardest) * place / 9.0;
    const double half = 0.04;
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

int KindsForLevel(int level) {
    const double t = std::sqrt(std::max(0, level - 1) / 700.0);
    return std::clamp(3 + static_cast<int>(std::lround(17 * t)), 3, 20);
}

}  // namespace levels
