/*
 * Turns a level into the board a search plays on, and replays the deal that gives each tile its
 * item kind. Tiles and kinds are built apart and meet only by index, so both have to follow the
 * same creation order. Cover links are worked out once here, which spares the search any geometry.
 */
#include "SearchBoard.h"

#include <algorithm>

#include "board/BoardGeneration.h"
#include "board/ItemData.h"
#include "board/ItemTile.h"
#include "board/ItemTileCheckCollision.h"
#include "platform/Random.h"

namespace levels {

namespace {

// Two probes overlap when their boxes share more than a sliver on both axes, as the physics
// decides it (edges that only touch do not count).
constexpr float kMinOverlap = 1e-4f;

bool ProbesOverlap(const BoardTile& a, const BoardTile& b, float probe) {
    // With a probe of 1, centres 0.6 apart share 0.4 on that axis and pass; centres exactly 1
    // apart share 0 and fail.
    return probe - std::abs(a.x - b.x) > kMinOverlap && probe - std::abs(a.y - b.y) > kMinOverlap;
}

}  // namespace

SearchBoard MakeSearchBoard(const LevelFile& level, int levelNumber) {
    SearchBoard board;
    const float step = ItemTile::TILE_SIZE * level.scale;
    board.step = step;
    auto add = [&](int floor, Vector2Int cell) {
        const eng::Vec2 origin = level.floors[static_cast<size_t>(floor)].position;
        board.tiles.push_back({floor, cell,
                               level.scale * origin.x + step * static_cast<float>(cell.x),
                               level.scale * origin.y + step * static_cast<float>(cell.y)});
    };
    // Reading order: floor by floor, bottom row first, each row left to right.
    for (size_t f = 0; f < level.floors.size(); ++f) {
        std::vector<Vector2Int> cells = level.floors[f].cells;
        std::sort(cells.begin(), cells.end(),
                  [](Vector2Int a, Vector2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        for (Vector2Int c : cells) add(static_cast<int>(f), c);
    }
    // Added after the sorted floors, these take the last three indices, in step with DealItems,
    // which appends the tutorial's cells after dealing the rest.
    if (levelNumber == 1 && level.floors.size() > 1)
        for (Vector2Int c : {Vector2Int{0, 0}, Vector2Int{-1, 0}, Vector2Int{-2, 0}}) add(1, c);

    const int n = board.size();
    board.coveredBy.assign(static_cast<size_t>(n), {});
    board.covers.assign(static_cast<size_t>(n), {});
    const float probe = ItemTileCheckCollision::kProbeSize * level.scale;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const BoardTile &lower = board.tiles[static_cast<size_t>(i)],
                            &upper = board.tiles[static_cast<size_t>(j)];
            // Only a strictly higher floor covers, which also rules out pairing a tile with
            // itself. Both lists grow from the same pair and so mirror each other: SearchState
            // counts down through `covers` what it counted from `coveredBy`.
            if (upper.floor <= lower.floor || !ProbesOverlap(lower, upper, probe)) continue;
            board.coveredBy[static_cast<size_t>(i)].push_back(j);
            board.covers[static_cast<size_t>(j)].push_back(i);
        }
    return board;
}

std::vector<int> DealItems(const LevelFile& level, int levelNumber, uint64_t seed) {
    eng::Random::Seed(seed);
    // The result is dropped; the call matters for the random draws it uses up.
    MakeStartMoveTypes(static_cast<int>(level.floors.size()));  // drawn before the items
    std::vector<const ItemData*> items;
    for (Config::ITEM_TYPE t : level.items) items.push_back(ItemData::Asset(t));
    std::vector<ItemTileData> cells(static_cast<size_t>(level.CellCount()));
    DealTriples(cells, ShuffleItems(items));
    if (levelNumber == 1) AppendTutorialCells(cells, items);
    std::vector<int> kinds;
    for (const ItemTileData& c : cells) kinds.push_back(static_cast<int>(c.itemData->itemType));
    return kinds;
}

int OpenAtStart(const SearchBoard& board) {
    int open = 0;
    for (const auto& above : board.coveredBy) open += above.empty() ? 1 : 0;
    return open;
}

}  // namespace levels
