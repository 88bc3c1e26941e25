/*
 * Grows one world-space box around the tiles of a board. The level-file overload flattens its
 * floors into the same two lists a live board supplies, then calls the first, so both give the
 * same measure.
 */
#include "board/BoardBounds.h"

#include "board/ItemTile.h"
#include "board/LevelFile.h"

rules::Box BoardBounds(eng::Vec2 rootPosition, float rootScale,
                       const std::vector<eng::Vec2>& floorPositions,
                       const std::vector<ItemTileData>& cells) {
    rules::Box box;
    const float cell = ItemTile::TILE_SIZE;
    for (const ItemTileData& c : cells) {
        // The negative test comes first because casting -1 to size_t gives a huge number. A cell
        // that names no known floor adds nothing to the box.
        if (c.floorIndex < 0 || static_cast<size_t>(c.floorIndex) >= floorPositions.size())
            continue;
        const eng::Vec2 floor = floorPositions[static_cast<size_t>(c.floorIndex)];
        // Root x 1, scale 0.5, floor x 2 and cell column 3 give 1 + 0.5 * (2 + 3 * TILE_SIZE).
        const float x =
            rootPosition.x + rootScale * (floor.x + cell * static_cast<float>(c.posTile.x));
        const float y =
            rootPosition.y + rootScale * (floor.y + cell * static_cast<float>(c.posTile.y));
        box.Add(rules::TileBox(x, y, rootScale));
    }
    return box;
}

rules::Box BoardBounds(const LevelFile& level) {
    std::vector<eng::Vec2> floors;
    std::vector<ItemTileData> cells;
    for (size_t f = 0; f < level.floors.size(); ++f) {
        floors.push_back(level.floors[f].position);
        for (const Vector2Int& c : level.floors[f].cells)
            cells.emplace_back(static_cast<int32_t>(f), 0, c);
    }
    return BoardBounds(level.position, level.scale, floors, cells);
}
