/*
 * Turns drawn cell grids into the data a board is created from. Cells are read first, then items
 * are shuffled and dealt over them, and the tutorial cells are appended last so that the deal does
 * not touch them. The functions keep no state of their own and share data through the cell list
 * passed along.
 */
#include "board/BoardGeneration.h"

#include <algorithm>

#include "board/CellGridLayer.h"
#include "board/ItemData.h"
#include "platform/Random.h"
#include "rules/BoardRules.h"

std::vector<ItemTileData> ReadLayerCells(const std::vector<const CellGridLayer*>& layers) {
    std::vector<ItemTileData> cells;
    int counter = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        // The upper bounds are exclusive, and a layer without cells has all-zero bounds, so the
        // loops below do not run for it.
        const CellBounds b = layers[i]->cellBounds();
        for (int y = b.yMin; y < b.yMax; ++y)
            for (int x = b.xMin; x < b.xMax; ++x)
                if (layers[i]->HasTile(x, y))
                    cells.emplace_back(static_cast<int>(i), ++counter, Vector2Int{x, y});
    }
    return cells;
}

std::vector<Config::START_MOVE_TYPE> MakeStartMoveTypes(int floorCount) {
    using M = Config::START_MOVE_TYPE;
    std::vector<M> pool{M::TOP, M::BOTTOM, M::RIGHT, M::LEFT};
    std::vector<M> order;
    for (int k = 0; k < 4; ++k) {
        // Range leaves out its upper end: with four edges left r is 0 to 3. Erasing the drawn edge
        // keeps the four in `order` distinct.
        const int r = eng::Random::Range(0, static_cast<int>(pool.size()));
        order.push_back(pool[static_cast<size_t>(r)]);
        pool.erase(pool.begin() + r);
    }
    std::vector<M> out;
    for (int f = 0; f < floorCount; ++f) out.push_back(order[static_cast<size_t>(f % 4)]);
    return out;
}

std::vector<const ItemData*> ShuffleItems(const std::vector<const ItemData*>& items) {
    std::vector<const ItemData*> pool = items;
    std::vector<const ItemData*> picked;
    picked.reserve(items.size());
    // Each draw takes one of the items left; the last one fills its place (linear, not erase).
    for (size_t k = 0; k < items.size(); ++k) {
        const auto r = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool.size())));
        picked.push_back(pool[r]);
        // When r is already the last index this copies the item onto itself, and pop_back still
        // removes the right one.
        pool[r] = pool.back();
        pool.pop_back();
    }
    return picked;
}

int DealTriples(std::vector<ItemTileData>& cells, const std::vector<const ItemData*>& pickOrder) {
    // Six cells with the order A, B give three A and three B. The loop draws one entry per cell,
    // so the bag must not run out before the cells do.
    std::vector<const ItemData*> bag = rules::TripleBag(static_cast<int>(cells.size()), pickOrder);
    const int bagSize = static_cast<int>(bag.size());
    for (ItemTileData& cell : cells) {
        const int r = eng::Random::Range(0, static_cast<int>(bag.size()));
        const ItemData* item = bag[static_cast<size_t>(r)];
        cell.itemData = item;
        // Equal entries are interchangeable, so the counts stay right even if the drawn position
        // was a later one. The order left does differ: drawing index 2 from A B A leaves B A,
        // which affects what later draws pick.
        bag.erase(std::find(bag.begin(), bag.end(), item));  // its first occurrence
    }
    return bagSize;
}

void AppendTutorialCells(std::vector<ItemTileData>& cells,
                         const std::vector<const ItemData*>& levelItems) {
    // levelItems must not be empty, since r is used as an index at once.
    const int r = eng::Random::Range(0, static_cast<int>(levelItems.size()));
    const ItemData* item = levelItems[static_cast<size_t>(r)];
    const Vector2Int spots[3] = {{0, 0}, {-1, 0}, {-2, 0}};
    for (int k = 0; k < 3; ++k) {
        ItemTileData cell(1, 100 + k, spots[k]);
        cell.itemData = item;
        cells.push_back(cell);
    }
}

int MeasureLevelHeight(const std::vector<const CellGridLayer*>& layers) {
    int height = 0;
    for (const CellGridLayer* layer : layers) {
        const CellBounds b = layer->cellBounds();
        for (int x = b.xMin; x < b.xMax; ++x) {
            // A column without tiles keeps 100 and -100 and is skipped by the test below. Gaps
            // count: tiles in rows -2, 0 and 3 give 3 - (-2) + 1 = 6.
            int lowest = 100, highest = -100;
            for (int y = b.yMin; y < b.yMax; ++y)
                if (layer->HasTile(x, y)) {
                    lowest = std::min(lowest, y);
                    highest = std::max(highest, y);
                }
            if (highest >= lowest) height = std::max(height, highest - lowest + 1);
        }
    }
    return height;
}
