/*
 * Measures how much two layouts look alike. Each level is first reduced to floors centred on their
 * own middles, so that where a floor sits no longer matters; floors are then compared pairwise by
 * index, by bit masks where both fit and by sorted lists otherwise. A cheap size test comes before
 * the full comparison, both in the shared index and in the search over all pairs.
 */
#include "Twins.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <mutex>

namespace levels {

namespace {

// One floor's cells around its own middle, as 64 x 64 bits when they fit, else as a list.
struct CentredFloor {
    static constexpr int kSize = 64, kMid = 32;
    std::array<uint64_t, kSize> rows{};
    std::vector<Vector2Int> cells;  // centred
    int parityX = 0, parityY = 0;   // 1: the true middle lies half a cell past the stored one
    bool fits = true;
    int count = 0;

    explicit CentredFloor(const LevelFloor& f) {
        if (f.cells.empty()) return;
        int x0 = f.cells[0].x, x1 = x0, y0 = f.cells[0].y, y1 = y0;
        for (Vector2Int c : f.cells)
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y),
            y1 = std::max(y1, c.y);
        // The middle rounded down, and whether it was a half.
        const int mx = (x0 + x1) >> 1, my = (y0 + y1) >> 1;
        // This holds below zero too: columns -3 to 0 sum to -3, giving a stored middle of -2 and
        // parity 1, for a true middle of -1.5.
        parityX = (x0 + x1) & 1, parityY = (y0 + y1) & 1;
        count = static_cast<int>(f.cells.size());
        for (Vector2Int c : f.cells) {
            const Vector2Int d{c.x - mx, c.y - my};
            cells.push_back(d);
            const int gx = d.x + kMid, gy = d.y + kMid;
            // The outermost rows and columns stay empty, so that Common can shift by one cell
            // without losing a bit or reading outside the array.
            if (gx < 1 || gx >= kSize - 1 || gy < 1 || gy >= kSize - 1)
                fits = false;
            else
                rows[static_cast<size_t>(gy)] |= 1ull << gx;
        }
        std::sort(cells.begin(), cells.end(),
                  [](Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    }
};

// Cells in common when b is moved by (dx, dy), each -1..1.
int Common(const CentredFloor& a, const CentredFloor& b, int dx, int dy) {
    int n = 0;
    if (a.fits && b.fits) {
        for (int y = 1; y < CentredFloor::kSize - 1; ++y) {
            const uint64_t row = b.rows[static_cast<size_t>(y - dy)];
            n += std::popcount(a.rows[static_cast<size_t>(y)] & (dx >= 0 ? row << dx : row >> -dx));
        }
        return n;
    }
    // The search relies on a's cells being sorted by row, then column; its comparison must match
    // the constructor's sort.
    for (Vector2Int c : b.cells) {
        const Vector2Int moved{c.x + dx, c.y + dy};
        n += std::binary_search(
            a.cells.begin(), a.cells.end(), moved,
            [](Vector2Int p, Vector2Int q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    }
    return n;
}

// The best of the placements that put b's middle on a's: one, or two per axis where one middle
// falls between cells.
int BestCommon(const CentredFloor& a, const CentredFloor& b) {
    auto shifts = [](int pa, int pb) {
        // A floor two cells wide has centred columns 0 and 1 and parity 1; one a single cell wide
        // has column 0 and parity 0. Shifts 0 and 1 lay the single cell on either column, each
        // half a cell off the true middle.
        return pa == pb ? std::vector<int>{0} : std::vector<int>{0, pa - pb};
    };
    int best = 0;
    for (int dx : shifts(a.parityX, b.parityX))
        for (int dy : shifts(a.parityY, b.parityY)) best = std::max(best, Common(a, b, dx, dy));
    return best;
}

}  // namespace

// Kept outside the unnamed namespaces because the header declares it for TwinIndex.
struct CentredLevel {
    std::vector<CentredFloor> floors;
    int cells = 0;
    explicit CentredLevel(const LevelFile& level) {
        for (const LevelFloor& f : level.floors) floors.emplace_back(f);
        cells = level.CellCount();
    }
};

namespace {

using Centred = CentredLevel;

// Levels of very different sizes cannot share enough.
bool CloseInSize(const Centred& a, const Centred& b) {
    // The smaller level caps the common cells: 60 against 100 can reach 0.6 at best, below
    // kTwinShare.
    return std::min(a.cells, b.cells) > kTwinShare * std::max(a.cells, b.cells);
}

double Shared(const Centred& a, const Centred& b) {
    const int larger = std::max(a.cells, b.cells);
    if (larger == 0) return 1;
    int common = 0;
    // Floors that only one level has add nothing in common, yet their cells still count in its
    // total.
    for (size_t f = 0; f < std::min(a.floors.size(), b.floors.size()); ++f)
        common += BestCommon(a.floors[f], b.floors[f]);
    return static_cast<double>(common) / larger;
}

}  // namespace

double SharedCells(const LevelFile& a, const LevelFile& b) {
    return Shared(Centred(a), Centred(b));
}

TwinIndex::TwinIndex() = default;
// Defined here, where CentredLevel is complete, as the map's unique_ptrs need in order to delete
// it.
TwinIndex::~TwinIndex() = default;

void TwinIndex::Put(int number, const LevelFile& level) {
    auto centred = std::make_unique<CentredLevel>(level);
    // Centring is done before locking, so readers wait only while the entry is replaced.
    std::unique_lock lock(mutex_);
    levels_[number] = std::move(centred);
}

int TwinIndex::TwinOf(const LevelFile& level, int except) const {
    const CentredLevel c(level);
    std::shared_lock lock(mutex_);
    // The map runs in number order, so this returns the lowest-numbered twin, not the closest.
    for (const auto& [n, other] : levels_)
        if (n != except && CloseInSize(c, *other) && Shared(c, *other) > kTwinShare) return n;
    return 0;
}

std::vector<TwinPair> FindTwins(const std::vector<std::pair<int, const LevelFile*>>& levels) {
    std::vector<Centred> centred;
    for (const auto& [n, level] : levels) centred.emplace_back(*level);
    std::vector<TwinPair> twins;
    for (size_t i = 0; i < levels.size(); ++i)
        for (size_t j = i + 1; j < levels.size(); ++j) {
            if (!CloseInSize(centred[i], centred[j])) continue;
            const double s = Shared(centred[i], centred[j]);
            if (s > kTwinShare)
                twins.push_back({std::min(levels[i].first, levels[j].first),
                                 std::max(levels[i].first, levels[j].first), s});
        }
    return twins;
}

}  // namespace levels
