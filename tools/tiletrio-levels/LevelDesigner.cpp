#include "LevelDesigner.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "DifficultyCurve.h"

namespace levels {

LayoutParams ParamsFor(int levelNumber, double difficulty, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    const double d = std::clamp(difficulty + 0.16 * (unit(rng) - 0.5), 0.0, 1.0);
    LayoutParams p;
    p.seed = rng();
    p.shape = static_cast<Shape>(rng() % static_cast<uint64_t>(Shape::Count));
    // Size and floors vary freely, growing over the game; the difficulty setting moves the
    // kinds and how densely the higher floors cover the lower ones.
    const int minFloors = levelNumber == 1 || levelNumber > 30 ? 2 : 1;
    const int maxFloors = levelNumber <= 10    ? 2
                          : levelNumber <= 30  ? 3
                          : levelNumber <= 100 ? 4
                                               : 5;
    p.floors =
        minFloors + static_cast<int>(rng() % static_cast<uint64_t>(maxFloors - minFloors + 1));
    const double growth = std::pow(std::min(1.0, (levelNumber - 1) / 600.0), 0.7);
    const double tiles = std::min(290.0, (27 + 250 * growth) * (0.8 + 0.4 * unit(rng)));
    p.kinds = std::clamp(
        KindsForLevel(levelNumber) + static_cast<int>(std::lround(6 * d - 3)) - (p.floors - 2), 3,
        std::clamp(static_cast<int>(tiles / 3), 3, 20));
    p.density = static_cast<float>(0.4 + 0.55 * d);
    // The bottom floor carries a share that shrinks with every floor above it.
    const double share = 1.0 / (1.0 + 0.55 * p.density * (p.floors - 1));
    const double bottom = tiles * share;
    const double aspect = 1.1 + 0.3 * unit(rng);
    p.width = std::clamp(static_cast<int>(std::lround(std::sqrt(bottom / aspect))), 3, 11);
    p.height = std::clamp(static_cast<int>(std::lround(bottom / p.width)), 3, 14);
    return p;
}

DesignedLevel DesignLevel(int levelNumber, uint64_t seed, const MeasureOptions& options,
                          Solver& solver, int maxAttempts) {
    const Band band = TargetBand(levelNumber);
    std::mt19937_64 rng(DealSeed(seed, levelNumber, -1));
    double difficulty = std::clamp(1.2 * (1 - band.target()), 0.0, 1.0), step = 0.15;
    int lastDirection = 0;
    DesignedLevel best;
    double bestMiss = 1e9;
    MeasureOptions full = options;
    full.stopAfterFailures = static_cast<int>(options.deals * (1 - kSolvableBar));
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        const LayoutParams params = ParamsFor(levelNumber, difficulty, rng());
        const LevelFile level = GenerateLayout(params);
        if (level.CellCount() == 0 || level.CellCount() > 300) continue;
        MeasureOptions quick = options;
        quick.solve = false;
        quick.plannerDeals = 0;
        const LevelMeasure greedy = MeasureLevel(level, levelNumber, quick, solver);
        const double g = greedy.greedyRate();
        const double miss = g < band.greedyMin   ? band.greedyMin - g
                            : g > band.greedyMax ? g - band.greedyMax
                                                 : 0;
        // Solve only what could be kept: in the band, or nearer to it than the best so far.
        if (miss < bestMiss) {
            const LevelMeasure m = MeasureLevel(level, levelNumber, full, solver);
            if (m.solvableRate() >= kSolvableBar) {
                best = {level, m, params, attempt, miss == 0};
                bestMiss = miss;
                if (miss == 0) return best;
            } else if (miss == 0) {
                difficulty = std::max(0.0, difficulty - step / 2);  // too hard to be fair
                continue;
            }
        }
        const int direction = g > band.greedyMax ? 1 : -1;
        if (lastDirection && direction != lastDirection) step = std::max(0.02, step * 0.6);
        lastDirection = direction;
        difficulty = std::clamp(difficulty + direction * step, 0.0, 1.0);
    }
    // Nothing in the band: the nearest fair layout, else ever easier ones until one is fair.
    for (double d = std::min(difficulty, 0.5); best.attempts == 0; d = std::max(0.0, d - 0.1)) {
        const LayoutParams params = ParamsFor(levelNumber, d, rng());
        const LevelFile level = GenerateLayout(params);
        if (level.CellCount() == 0) continue;
        const LevelMeasure m = MeasureLevel(level, levelNumber, full, solver);
        if (m.solvableRate() >= kSolvableBar) best = {level, m, params, maxAttempts + 1, false};
    }
    return best;
}

}  // namespace levels
