#include "LevelDesigner.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "DifficultyCurve.h"

namespace levels {

namespace {

// One lesson of the first levels: the idea it brings in and the board that shows it.
struct Lesson {
    int level;
    const char* idea;
    Shape shape;
    int width, height, floors;
    float density;
    int kinds;
    float exactStacks;
};

constexpr Lesson kLessons[] = {
    {5, "a second floor over the first", Shape::Rectangle, 4, 3, 2, 0.6f, 3, 0},
    {6, "tiles covered by two or four others", Shape::Diamond, 5, 5, 2, 0.9f, 3, 0},
    {7, "a fourth kind", Shape::Cross, 5, 5, 2, 0.8f, 4, 0},
    {8, "a tile hidden right under another", Shape::Diamond, 7, 6, 2, 0.9f, 4, 1},
    {9, "a third floor", Shape::Pyramid, 6, 5, 3, 0.8f, 4, 0},
    {10, "the row runs full: think before tapping", Shape::Heart, 6, 6, 3, 0.9f, 6, 0},
    {11, "five kinds at ease", Shape::Ring, 6, 6, 2, 0.8f, 5, 0},
    {12, "deeper cover", Shape::Blob, 6, 6, 3, 0.9f, 5, 0},
    {13, "stacks that hide what lies below", Shape::Arrow, 6, 7, 3, 0.8f, 6, 0.6f},
    {14, "seven kinds on three floors", Shape::Rectangle, 6, 6, 3, 0.9f, 7, 0},
    {15, "a fourth floor", Shape::Diamond, 7, 7, 4, 0.75f, 6, 0},
    {16, "kinds buried under others", Shape::Cross, 7, 7, 3, 0.9f, 7, 0.3f},
    {17, "eight kinds", Shape::Heart, 7, 7, 3, 0.9f, 8, 0},
    {18, "towers, and the first level where undo saves you", Shape::Ring, 7, 7, 3, 0.9f, 10, 1},
    {19, "four floors, many kinds", Shape::Pyramid, 7, 6, 4, 0.9f, 8, 0},
    {20, "the hardest yet", Shape::Blob, 7, 8, 4, 0.9f, 9, 0},
    {21, "a rest: a wide open board", Shape::Rectangle, 7, 6, 2, 0.8f, 6, 0},
    {22, "three floors of many kinds", Shape::Diamond, 7, 8, 3, 0.85f, 8, 0.2f},
    {23, "the last triples under the first", Shape::Pyramid, 7, 7, 4, 0.9f, 8, 0},
    {24, "stacks on a ring", Shape::Ring, 8, 8, 3, 0.9f, 8, 0.7f},
    {25, "a fifth floor, and the first where a hint or a shuffle pays", Shape::Diamond, 7, 7, 5,
     0.75f, 8, 0},
    {26, "ten kinds", Shape::Cross, 7, 8, 3, 0.9f, 10, 0},
    {27, "few tiles open at the start", Shape::Rectangle, 7, 7, 4, 1.0f, 9, 0},
    {28, "hidden stacks and many kinds", Shape::Arrow, 7, 8, 4, 0.9f, 9, 0.6f},
    {29, "five floors of cover", Shape::Heart, 7, 7, 5, 0.85f, 9, 0.2f},
    {30, "the first big test", Shape::Blob, 8, 8, 4, 0.95f, 11, 0.3f},
};

const Lesson* LessonFor(int levelNumber) {
    for (const Lesson& l : kLessons)
        if (l.level == levelNumber) return &l;
    return nullptr;
}

// How many floors a level past the lessons gets: up to four until level 100, three to five
// after it, four and five most often from level 300.
int FloorsFor(int levelNumber, std::mt19937_64& rng) {
    const uint64_t r = rng() % 10;
    if (levelNumber <= 100) return 2 + static_cast<int>(r % 3);
    if (levelNumber <= 300) return 3 + static_cast<int>(r % 3);
    return r < 2 ? 3 : r < 6 ? 4 : 5;
}

// The most tiles open at the start a level may show, as a share of its tiles.
double MaxOpenShare(int levelNumber) {
    return levelNumber <= 30 ? 0.99 : levelNumber <= 300 ? 0.55 : 0.40;
}

}  // namespace

const char* LessonOf(int levelNumber) {
    const Lesson* l = LessonFor(levelNumber);
    return l ? l->idea : nullptr;
}

LayoutParams ParamsFor(int levelNumber, double difficulty, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    const double d = std::clamp(difficulty + 0.12 * (unit(rng) - 0.5), 0.0, 1.0);
    LayoutParams p;
    p.seed = rng();
    if (const Lesson* l = LessonFor(levelNumber)) {
        // The lesson's board and kinds; the difficulty moves its cover a little.
        p.shape = l->shape;
        p.width = l->width + static_cast<int>(rng() % 2);
        p.height = l->height + static_cast<int>(rng() % 2);
        p.floors = l->floors;
        p.density = static_cast<float>(std::min(1.0, l->density * (0.85 + 0.3 * d)));
        p.kinds = l->kinds;
        p.exactStacks = l->exactStacks;
        return p;
    }
    p.shape = static_cast<Shape>(rng() % static_cast<uint64_t>(Shape::Count));
    p.floors = FloorsFor(levelNumber, rng);
    // Boards grow to the size of the phone's play area over the first few hundred levels.
    const double growth = std::min(1.0, (levelNumber - 30) / 300.0);
    p.width = std::clamp(5 + static_cast<int>(std::lround(3 * growth * (0.6 + 0.4 * unit(rng)))) +
                             static_cast<int>(rng() % 2),
                         5, 8);
    p.height = std::clamp(p.width + static_cast<int>(rng() % 3), 5, 9);
    // The difficulty moves the kinds, how densely higher floors cover lower ones and how many
    // floors stand half a cell off (straight stacks are easier for a careful eye).
    p.kinds =
        std::clamp(KindsForLevel(levelNumber) + static_cast<int>(std::lround(14 * d - 10)), 4, 20);
    p.density = static_cast<float>(0.55 + 0.45 * d);
    p.exactStacks = static_cast<float>((1 - d) * (0.3 + 0.7 * unit(rng)));
    p.holes = static_cast<float>(0.3 * unit(rng));
    return p;
}

DesignedLevel DesignLevel(int levelNumber, uint64_t seed, const MeasureOptions& options,
                          Solver& solver, const LayoutCheck& check, int maxAttempts) {
    const Band band = TargetBand(levelNumber);
    std::mt19937_64 rng(DealSeed(seed, levelNumber, -1));
    double difficulty = std::clamp(1.1 * (1 - band.target()) + 0.2, 0.0, 1.0), step = 0.15;
    int lastDirection = 0;
    DesignedLevel best;
    double bestMiss = 1e9;
    MeasureOptions quick = options, full = options;
    quick.solve = false;
    quick.plannerDeals = 0;
    full.plannerDeals = 0;
    full.stopAfterFailures = static_cast<int>(options.deals * (1 - kDesignSolvableBar));
    // A layout the level may ship: its mechanics and its place among the other levels.
    auto allowed = [&](const LevelFile& level, const LevelMeasure& m) {
        if (level.CellCount() == 0 || level.CellCount() > 300) return false;
        if (levelNumber >= 5 && levelNumber <= 30 && m.openAtStart == m.tiles) return false;
        if (m.openAtStart > MaxOpenShare(levelNumber) * m.tiles) return false;
        if (m.fit9x16 < 1.0f) return false;
        return !check || check(level);
    };
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        const LayoutParams params = ParamsFor(levelNumber, difficulty, rng());
        const LevelFile level = GenerateLayout(params);
        if (level.CellCount() == 0 || level.CellCount() > 300) continue;
        const LevelMeasure played = MeasureLevel(level, levelNumber, quick, solver);
        const double c = played.carefulRate();
        const double miss = c < band.min ? band.min - c : c > band.max ? c - band.max : 0;
        if (!allowed(level, played)) continue;
        // Solve only what could be kept: in the band, or nearer to it than the best so far.
        if (miss < bestMiss) {
            const LevelMeasure m = MeasureLevel(level, levelNumber, full, solver);
            if (m.solvableRate() >= kDesignSolvableBar) {
                best = {level, m, params, attempt, miss == 0};
                bestMiss = miss;
                if (miss == 0) return best;
            } else if (miss == 0) {
                difficulty = std::max(0.0, difficulty - step / 2);  // too hard to be fair
                continue;
            }
        }
        const int direction = c > band.max ? 1 : -1;
        if (lastDirection && direction != lastDirection) step = std::max(0.02, step * 0.6);
        lastDirection = direction;
        difficulty = std::clamp(difficulty + direction * step, 0.0, 1.0);
    }
    // Nothing in the band: the nearest fair layout, else ever easier ones until one is fair,
    // drawn from any pattern and size once the level's own keep meeting twins.
    double d = std::min(difficulty, 0.5);
    for (int draw = 0; best.attempts == 0; ++draw, d = std::max(0.0, d - 0.1)) {
        if (draw == 400)
            throw std::runtime_error("level " + std::to_string(levelNumber) +
                                     ": no fair layout that is no twin in 400 draws");
        LayoutParams params = ParamsFor(levelNumber, d, rng());
        if (draw >= 40) {
            params.shape = static_cast<Shape>(rng() % static_cast<uint64_t>(Shape::Count));
            params.width = std::clamp(params.width + static_cast<int>(rng() % 5) - 2, 3, 8);
            params.height = std::clamp(params.height + static_cast<int>(rng() % 5) - 2, 3, 9);
            params.holes = 0.3f * static_cast<float>(rng() % 100) / 100;
        }
        const LevelFile level = GenerateLayout(params);
        if (level.CellCount() == 0 || level.CellCount() > 300) continue;
        const LevelMeasure m = MeasureLevel(level, levelNumber, full, solver);
        if (m.solvableRate() >= kDesignSolvableBar && allowed(level, m))
            best = {level, m, params, maxAttempts + 1, false};
    }
    return best;
}

}  // namespace levels
