/*
 * Stores a floor's cells as a byte grid cut to their bounding box. SetCells builds the box in a
 * first pass and fills the bytes in a second, and HasTile reads them through the same IndexOf.
 * Bounds and bytes must therefore change together.
 */
#include "board/CellGridLayer.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Log.h"

namespace {
bool InRange(const Vector2Int& c) {
    // Widened to 64 bits because the absolute value of the lowest int does not fit in an int.
    return std::abs(static_cast<int64_t>(c.x)) <= kMaxCellCoordinate &&
           std::abs(static_cast<int64_t>(c.y)) <= kMaxCellCoordinate;
}
}  // namespace

void CellGridLayer::SetCells(const std::vector<Vector2Int>& cells) {
    bounds_ = {};
    occupied_.clear();
    bool any = false;
    for (const Vector2Int& c : cells) {
        if (!InRange(c)) {
            eng::LogLine("CellGridLayer: cell (", c.x, ", ", c.y, ") is outside +-",
                         kMaxCellCoordinate, "; left out");
            continue;
        }
        // The first accepted cell sets the box. Starting from zeros would pull in the origin:
        // cells at x 5 and 6 would span 0 to 7 instead of 5 to 7.
        if (!any) bounds_ = {c.x, c.y, c.x + 1, c.y + 1};
        any = true;
        bounds_.xMin = std::min(bounds_.xMin, c.x);
        bounds_.yMin = std::min(bounds_.yMin, c.y);
        bounds_.xMax = std::max(bounds_.xMax, c.x + 1);
        bounds_.yMax = std::max(bounds_.yMax, c.y + 1);
    }
    // With no accepted cell the bounds stay empty, so HasTile answers false before it indexes
    // anything.
    if (!any) return;
    const auto w = static_cast<size_t>(bounds_.xMax - bounds_.xMin);
    const auto h = static_cast<size_t>(bounds_.yMax - bounds_.yMin);
    occupied_.assign(w * h, 0);
    // Needs the final width, hence the second pass. A repeated cell just sets its byte again.
    for (const Vector2Int& c : cells)
        if (InRange(c)) occupied_[IndexOf(c.x, c.y)] = 1;
}

bool CellGridLayer::HasTile(int x, int y) const {
    if (x < bounds_.xMin || x >= bounds_.xMax || y < bounds_.yMin || y >= bounds_.yMax)
        return false;
    return occupied_[IndexOf(x, y)] != 0;
}

size_t CellGridLayer::IndexOf(int x, int y) const {
    const auto w = static_cast<size_t>(bounds_.xMax - bounds_.xMin);
    // With x from -2 to 3 (width 5) and y from -1, cell (0, 1) is at 2 * 5 + 2 = 12.
    return static_cast<size_t>(y - bounds_.yMin) * w + static_cast<size_t>(x - bounds_.xMin);
}
