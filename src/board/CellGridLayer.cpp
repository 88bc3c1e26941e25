#include "board/CellGridLayer.h"

#include <algorithm>

void CellGridLayer::SetCells(const std::vector<Vector2Int>& cells) {
    bounds_ = {};
    occupied_.clear();
    if (cells.empty()) return;
    bounds_ = {cells[0].x, cells[0].y, cells[0].x + 1, cells[0].y + 1};
    for (const Vector2Int& c : cells) {
        bounds_.xMin = std::min(bounds_.xMin, c.x);
        bounds_.yMin = std::min(bounds_.yMin, c.y);
        bounds_.xMax = std::max(bounds_.xMax, c.x + 1);
        bounds_.yMax = std::max(bounds_.yMax, c.y + 1);
    }
    const int w = bounds_.xMax - bounds_.xMin;
    occupied_.assign(static_cast<size_t>(w * (bounds_.yMax - bounds_.yMin)), 0);
    for (const Vector2Int& c : cells)
        occupied_[static_cast<size_t>((c.y - bounds_.yMin) * w + (c.x - bounds_.xMin))] = 1;
}

bool CellGridLayer::HasTile(int x, int y) const {
    if (x < bounds_.xMin || x >= bounds_.xMax || y < bounds_.yMin || y >= bounds_.yMax)
        return false;
    const int w = bounds_.xMax - bounds_.xMin;
    return occupied_[static_cast<size_t>((y - bounds_.yMin) * w + (x - bounds_.xMin))] != 0;
}
