#pragma once
// A floor's cell grid as the level designer drew it: which cells hold a tile. Reading walks its
// bounds row by row, bottom row first, each row left to right. Design data only, never drawn.
#include <cstdint>
#include <vector>

#include "board/ItemTileData.h"
#include "platform/GameObject.h"
#include "rules/LevelLimits.h"

// Cells lie within +-kMaxCellCoordinate on both axes (level files refuse others), so the
// bounds, their size and every index stay far from the limits of int.
using rules::kMaxCellCoordinate;

struct CellBounds {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // max exclusive
};

class CellGridLayer : public eng::Component {
  public:
    // Cells outside +-kMaxCellCoordinate are left out (and logged): the grid is one byte per
    // cell of the bounding box.
    void SetCells(const std::vector<Vector2Int>& cells);
    CellBounds cellBounds() const { return bounds_; }
    bool HasTile(int x, int y) const;

  private:
    size_t IndexOf(int x, int y) const;

    CellBounds bounds_;
    std::vector<char> occupied_;  // row-major over the bounds
};
