/*
 * Draws a level as a still picture: its tiles stacked floor by floor, with the play areas of two
 * screen shapes outlined over them. World coordinates become pixels through two small mappings,
 * one for points on the screen and one that first adds the level's position. Paint order matters
 * throughout, because later fills cover earlier ones: screen bands first, then tiles from the
 * lowest floor up, then outlines and text.
 */
#include "Preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "SearchBoard.h"
#include "board/BoardBounds.h"
#include "board/ItemTileCheckCollision.h"
#include "rules/PlayArea.h"

namespace levels {

Canvas DrawPreview(const LevelFile& level, int levelNumber) {
    // What the board camera shows at 9:16; the board stands where the level places it.
    constexpr int kPixelsPerUnit = 40;
    const rules::ScreenView view = rules::ViewFor(540, 960);
    const int w = static_cast<int>(2 * view.halfWidth * kPixelsPerUnit),
              h = static_cast<int>(2 * view.halfHeight * kPixelsPerUnit);
    // The extra 40 pixels of height are a strip for the title, so the camera's view fills rows 40
    // to h + 40.
    Canvas c(w, h + 40, {250, 244, 230});
    const Rgb floorColours[] = {
        {232, 200, 150}, {150, 200, 232}, {170, 222, 160}, {232, 160, 190}, {200, 170, 232}};
    const SearchBoard board = MakeSearchBoard(level, levelNumber);
    const float half = ItemTileCheckCollision::kProbeSize * level.scale / 2;
    auto wx = [&](float x) { return static_cast<int>(std::lround(w / 2.0f + x * kPixelsPerUnit)); };
    // World y grows upwards and pixel y downwards, hence the minus: y = 0 lands at 40 + h / 2, and
    // y = 1 lands 40 pixels higher.
    auto wy = [&](float y) {
        return static_cast<int>(std::lround(40 + h / 2.0f - y * kPixelsPerUnit));
    };
    // Tile positions are relative to the level's position, while the play area boxes are already
    // in screen world units and go through wx and wy directly.
    auto px = [&](float x) { return wx(level.position.x + x); };
    auto py = [&](float y) { return wy(level.position.y + y); };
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
    // The play area at 9:16 (green) and at 3:4 (orange), in the same world units: a board
    // reaching past one is shrunk there to fit it.
    auto outline = [&](const rules::Box& b, Rgb colour) {
        // The flipped axis makes yMax the top edge, so y0 is less than y1 as the fills below
        // expect.
        const int x0 = wx(b.xMin), x1 = wx(b.xMax), y0 = wy(b.yMax), y1 = wy(b.yMin);
        c.Fill(x0, y0, x1, y0 + 2, colour), c.Fill(x0, y1 - 2, x1, y1, colour);
        c.Fill(x0, y0, x0 + 2, y1, colour), c.Fill(x1 - 2, y0, x1, y1, colour);
    };
    const rules::Box phone = rules::PlayAreaFor(540, 960), tablet = rules::PlayAreaFor(720, 960);
    c.Shade(0, 40, w, wy(phone.yMax), {60, 60, 60}, 0.25f);      // the top bar
    c.Shade(0, wy(phone.yMin), w, h + 40, {60, 60, 60}, 0.25f);  // slot row and boosters
    for (int i : order) {
        const BoardTile& t = board.tiles[static_cast<size_t>(i)];
        const int x0 = px(t.x - half), x1 = px(t.x + half), y0 = py(t.y + half),
                  y1 = py(t.y - half);
        c.Fill(x0 + 3, y0 + 4, x1 + 3, y1 + 4, {120, 100, 80});  // drop shadow
        c.Fill(x0, y0, x1, y1, {90, 70, 50});                    // outline
        // Colours repeat after five floors: floor 5 looks like floor 0, and the number drawn on
        // the tile tells them apart.
        c.Fill(x0 + 2, y0 + 2, x1 - 2, y1 - 2, floorColours[t.floor % 5]);
        c.Text(x0 + 5, y0 + 5, std::to_string(t.floor), 2, {90, 70, 50});
        // A tile with anything above it is darkened, even if only a corner is covered, so the
        // bright tiles are those open at the start.
        if (!board.coveredBy[static_cast<size_t>(i)].empty())
            c.Shade(x0, y0, x1, y1, {30, 20, 10}, 0.45f);
    }
    // Drawn after the tiles so that a board reaching past an edge can't hide the line.
    outline(phone, {40, 160, 70});
    outline(tablet, {235, 130, 30});
    const rules::Box bounds = BoardBounds(level);
    char fits[96];
    std::snprintf(fits, sizeof fits, "FITS AT 9:16 (GREEN) %.2f  3:4 (ORANGE) %.2f",
                  rules::FitBoard(bounds, phone).scale, rules::FitBoard(bounds, tablet).scale);
    c.Text(10, h + 20, fits, 2, {80, 60, 40});
    return c;
}

}  // namespace levels
