#pragma once
// A floor's cell grid as the level designer drew it: which cells hold a tile. Reading walks its
// bounds row by row, bottom row first, each row left to right. Design data only, never drawn.
#include <vector>

#include "board/ItemTileData.h"
#include "platform/GameObject.h"

struct CellBounds {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // max exclusive
};

class CellGridLayer : public eng::Component {
  public:
    void SetCells(const std::vector<Vector2Int>& cells);
    CellBounds cellBounds() const { return bounds_; }
    bool HasTile(int x, int y) const;

  private:
    CellBounds bounds_;
    std::vector<char> occupied_;  // row-major over the bounds
};
