#include "LayoutGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "LevelRules.h"
#include "board/BoardBounds.h"
#include "board/ItemTile.h"
#include "rules/PlayArea.h"

namespace levels {

namespace {

// Tile centres in half cells (a centre at (0.6 hx, 0.6 hy)); a floor's centres share one parity
// on each axis, which is its container's half-cell offset.
struct Half {
    int x = 0, y = 0;
    auto operator<=>(const Half&) const = default;
};
using Floor = std::set<Half>;

bool InShape(Shape s, float u, float v, int w, int h, std::mt19937_64& rng) {
    // u, v in [-1, 1] across the bounding box (v up).
    const float au = std::abs(u), av = std::abs(v);
    switch (s) {
        case Shape::Rectangle:
            return true;
        case Shape::Diamond:
            return au + av <= 1.05f;
        case Shape::Ring: {
            const float t = 2.2f / static_cast<float>(std::min(w, h));
            return std::max(au, av) >= 1 - 2 * t;
        }
        case Shape::Cross:
            return au <= 0.36f || av <= 0.36f;
        case Shape::Arrow:  // a head pointing up on a shaft
            return (v >= 0 && au <= 1.05f - v) || (v < 0 && au <= 0.4f);
        case Shape::Heart: {
            const float x = u * 1.2f, y = v * 1.25f + 0.2f;
            const float a = x * x + y * y - 1;
            return a * a * a - x * x * y * y * y <= 0.05f;
        }
        case Shape::Pyramid:  // rows narrowing upwards
            return au <= 1.05f - (v + 1) * 0.45f;
        case Shape::Blob:
            return u * u + v * v <= 1.1f && std::uniform_real_distribution<float>(0, 1)(rng) < 0.8f;
        case Shape::Count:
            break;
    }
    return true;
}

// The bottom floor: the pattern over w x h cells, centred on x = 0, mirrored left to right.
Floor BottomFloor(const LayoutParams& p, std::mt19937_64& rng) {
    Floor f;
    const int w = p.width, h = p.height;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i <= (w - 1) / 2; ++i) {
            const int mirror = w - 1 - i;
            const float u =
                w > 1 ? 2.0f * static_cast<float>(i) / static_cast<float>(w - 1) - 1 : 0;
            const float v =
                h > 1 ? 2.0f * static_cast<float>(j) / static_cast<float>(h - 1) - 1 : 0;
            if (!InShape(p.shape, u, v, w, h, rng)) continue;
            // Half-cell centres: columns 2 apart, the middle of the floor at 0.
            for (int c : {i, mirror}) f.insert({2 * c - (w - 1), 2 * j - (h - 1)});
        }
    // Holes: mirrored pairs of cells taken out at random, so that boards of one pattern and size
    // differ.
    std::vector<Half> left;
    for (const Half& c : f)
        if (c.x <= 0) left.push_back(c);
    std::shuffle(left.begin(), left.end(), rng);
    const size_t holes = static_cast<size_t>(p.holes * static_cast<float>(left.size()));
    for (size_t k = 0; k < holes && k < left.size(); ++k) {
        f.erase(left[k]);
        f.erase({-left[k].x, left[k].y});
    }
    return f;
}

// The places of a floor above `below` shifted by (dx, dy) half cells that rest on tiles below:
// on at least half of the places its probe would overlap, so that floors narrow gently.
Floor Supported(const Floor& below, int dx, int dy) {
    Floor f;
    std::set<Half> places;  // every place next to a tile below, on both sides (the mirror)
    for (const Half& b : below)
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) places.insert({b.x + sx * dx, b.y + sy * dy});
    for (const Half& c : places) {
        std::set<Half> under;
        for (int ox : {-dx, dx})
            for (int oy : {-dy, dy}) under.insert({c.x + ox, c.y + oy});
        size_t resting = 0;
        for (const Half& u : under) resting += below.count(u);
        if (2 * resting >= under.size() + (under.size() > 1 ? 1 : 0)) f.insert(c);
    }
    return f;
}

int TotalCells(const std::vector<Floor>& floors) {
    int n = 0;
    for (const Floor& f : floors) n += static_cast<int>(f.size());
    return n;
}

}  // namespace

void FitToPhone(LevelFile& level) {
    // The drawn board at scale 1 around the level object's origin, centred in the 9:16 play
    // area and shrunk (never enlarged) only when it is larger than the area.
    level.scale = 1;
    level.position = {0, 0};
    const rules::Box board = BoardBounds(level), area = rules::PlayAreaFor(540, 960);
    float scale = std::min({1.0f, area.width() / board.width(), area.height() / board.height()});
    scale = std::floor(scale * 100) / 100;
    for (;; scale -= 0.01f) {
        level.scale = scale;
        level.position = {std::round((area.centreX() - scale * board.centreX()) * 100) / 100,
                          std::round((area.centreY() - scale * board.centreY()) * 100) / 100};
        if (scale <= 0.3f || rules::ScaleNeeded(BoardBounds(level), 540, 960) >= 1.0f) return;
    }
}

LevelFile GenerateLayout(const LayoutParams& p) {
    std::mt19937_64 rng(p.seed);
    std::vector<Floor> floors{BottomFloor(p, rng)};
    std::uniform_real_distribution<float> unit(0, 1);
    for (int k = 1; k < p.floors; ++k) {
        // A shift of half a cell on one or both axes, or none; the x shift keeps the mirror.
        static constexpr Half kShifts[] = {{1, 1}, {1, 0}, {0, 1}, {1, -1}};
        const Half s = unit(rng) < p.exactStacks ? Half{0, 0} : kShifts[rng() % 4];
        Floor next = Supported(floors.back(), s.x, s.y);
        // Thin out from the edges in, in mirrored pairs, keeping a solid core that the next
        // floor can rest on; a little noise keeps the outline from being a plain ring.
        std::vector<std::pair<float, Half>> byDistance;
        float cy = 0;
        for (const Half& c : next) cy += static_cast<float>(c.y);
        cy /= std::max<size_t>(1, next.size());
        for (const Half& c : next)
            if (c.x <= 0)
                byDistance.push_back(
                    {std::hypot(static_cast<float>(c.x), static_cast<float>(c.y) - cy) +
                         3 * unit(rng),
                     c});
        std::sort(byDistance.begin(), byDistance.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        Floor kept;
        for (const auto& [distance, c] : byDistance) {
            if (static_cast<float>(kept.size()) >= p.density * static_cast<float>(next.size()))
                break;
            kept.insert(c);
            if (next.count({-c.x, c.y})) kept.insert({-c.x, c.y});
        }
        // At most kMaxTiles in all: the reader's bound for real levels.
        while (!kept.empty() && TotalCells(floors) + static_cast<int>(kept.size()) > kMaxTiles) {
            const Half c = *kept.begin();
            kept.erase(c);
            kept.erase({-c.x, c.y});
        }
        if (kept.empty()) break;
        floors.push_back(std::move(kept));
    }
    // A multiple of three: drop tiles on the middle column from the top down, else mirrored
    // pairs from the top floor.
    while (TotalCells(floors) % 3 != 0) {
        bool dropped = false;
        for (auto f = floors.rbegin(); f != floors.rend() && !dropped; ++f)
            for (auto c = f->begin(); c != f->end(); ++c)
                if (c->x == 0) {
                    f->erase(c);
                    dropped = true;
                    break;
                }
        if (!dropped) {
            Floor& top = floors.back();
            const Half c = *top.begin();
            top.erase(c);
            top.erase({-c.x, c.y});
        }
        while (!floors.empty() && floors.back().empty()) floors.pop_back();
    }

    LevelFile level;
    // Item kinds: a random choice of the twenty pictures.
    std::vector<int> pool(20);
    for (int i = 0; i < 20; ++i) pool[static_cast<size_t>(i)] = i + 1;
    std::shuffle(pool.begin(), pool.end(), rng);
    // No more kinds than triples: every listed kind is dealt.
    pool.resize(static_cast<size_t>(std::clamp(std::min(p.kinds, TotalCells(floors) / 3), 1, 20)));
    std::sort(pool.begin(), pool.end());
    for (int k : pool) level.items.push_back(static_cast<Config::ITEM_TYPE>(k));

    for (const Floor& f : floors) {
        LevelFloor out;
        const Half any = f.empty() ? Half{} : *f.begin();
        const int px = ((any.x % 2) + 2) % 2, py = ((any.y % 2) + 2) % 2;
        out.position = {0.6f * static_cast<float>(px), 0.6f * static_cast<float>(py)};
        for (const Half& c : f) {
            out.cells.push_back({(c.x - px) / 2, (c.y - py) / 2});
        }
        level.floors.push_back(std::move(out));
    }
    FitToPhone(level);

    // Stars: a longer grace between matches for boards with more kinds to find.
    level.config.timeA = 5.0f + 0.25f * static_cast<float>(pool.size() - 3);
    return level;
}

std::string LevelFileText(const LevelFile& level) {
    std::ostringstream out;
    auto num = [](float v) {
        std::ostringstream s;
        s << std::round(v * 100) / 100;
        std::string t = s.str();
        if (t.find('.') == std::string::npos && t.find('e') == std::string::npos) t += ".0";
        return t;
    };
    out << "{\n  \"items\": [";
    for (size_t i = 0; i < level.items.size(); ++i)
        out << (i ? ", " : "") << static_cast<int>(level.items[i]);
    out << "],\n  \"floors\": [\n";
    for (size_t f = 0; f < level.floors.size(); ++f) {
        const LevelFloor& fl = level.floors[f];
        out << "    {\"position\": [" << num(fl.position.x) << ", " << num(fl.position.y)
            << "], \"cells\": [";
        for (size_t c = 0; c < fl.cells.size(); ++c)
            out << (c ? ", " : "") << "[" << fl.cells[c].x << ", " << fl.cells[c].y << "]";
        out << "]}" << (f + 1 < level.floors.size() ? "," : "") << "\n";
    }
    out << "  ],\n  \"scale\": " << num(level.scale) << ",\n  \"position\": ["
        << num(level.position.x) << ", " << num(level.position.y) << "],\n";
    const ConfigLevelGame& c = level.config;
    auto list = [&](const auto& v) {
        std::ostringstream s;
        s << "[";
        for (size_t i = 0; i < v.size(); ++i) s << (i ? ", " : "") << v[i];
        s << "]";
        return s.str();
    };
    out << "  \"config\": {\"timeA\": " << num(c.timeA)
        << ", \"listScrore_Stars\": " << list(c.listScrore_Stars)
        << ", \"listRewards_CoinValue\": " << list(c.listRewards_CoinValue)
        << ",\n             \"listXReward_Value\": " << list(c.listXReward_Value)
        << ", \"listXReward_Percent\": " << list(c.listXReward_Percent) << "}\n}\n";
    return out.str();
}

const char* ToString(Shape s) {
    static const char* const names[] = {"rectangle", "diamond", "ring",    "cross",
                                        "arrow",     "heart",   "pyramid", "blob"};
    return s < Shape::Count ? names[static_cast<int>(s)] : "?";
}

}  // namespace levels
