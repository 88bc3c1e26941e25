#include "Preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "SearchBoard.h"
#include "board/ItemTileCheckCollision.h"

namespace levels {

Canvas DrawPreview(const LevelFile& level, int levelNumber) {
    // The 9:16 screen at nine cells across; the board stands where the level places it.
    constexpr int kPixelsPerUnit = 40;
    constexpr float kAreaW = 9 * 1.2f, kAreaH = 16 * 1.2f;  // 9:16 at nine cells across
    const int w = static_cast<int>(kAreaW * kPixelsPerUnit),
              h = static_cast<int>(kAreaH * kPixelsPerUnit);
    Canvas c(w, h + 40, {250, 244, 230});
    const Rgb floorColours[] = {
        {232, 200, 150}, {150, 200, 232}, {170, 222, 160}, {232, 160, 190}, {200, 170, 232}};
    const SearchBoard board = MakeSearchBoard(level, levelNumber);
    const float half = ItemTileCheckCollision::kProbeSize * level.scale / 2;
    auto px = [&](float x) {
        return static_cast<int>(std::lround(w / 2.0f + (level.position.x + x) * kPixelsPerUnit));
    };
    auto py = [&](float y) {
        return static_cast<int>(
            std::lround(40 + h / 2.0f - (level.position.y + y) * kPixelsPerUnit));
    };
    char scale[16];
    std::snprintf(scale, sizeof scale, "%.2f", level.scale);
    c.Text(10, 8, "LEVEL " + std::to_string(levelNumber), 3, {80, 60, 40});
    c.Text(10, 28,
           std::to_string(board.size()) + " TILES  " + std::to_string(level.floors.size()) +
               " FLOORS  " + std::to_string(level.items.size()) + " KINDS  SCALE " + scale,
           2, {80, 60, 40});
    // Floor by floor, so that higher tiles are drawn over lower ones.
    std::vector<int> order(static_cast<size_t>(board.size()));
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return board.tiles[static_cast<size_t>(a)].floor <
               board.tiles[static_cast<size_t>(b)].floor;
    });
    for (int i : order) {
        const BoardTile& t = board.tiles[static_cast<size_t>(i)];
        const int x0 = px(t.x - half), x1 = px(t.x + half), y0 = py(t.y + half),
                  y1 = py(t.y - half);
        c.Fill(x0 + 3, y0 + 4, x1 + 3, y1 + 4, {120, 100, 80});  // drop shadow
        c.Fill(x0, y0, x1, y1, {90, 70, 50});                    // outline
        c.Fill(x0 + 2, y0 + 2, x1 - 2, y1 - 2, floorColours[t.floor % 5]);
        c.Text(x0 + 5, y0 + 5, std::to_string(t.floor), 2, {90, 70, 50});
        if (!board.coveredBy[static_cast<size_t>(i)].empty())
            c.Shade(x0, y0, x1, y1, {30, 20, 10}, 0.45f);
    }
    return c;
}

}  // namespace levels
