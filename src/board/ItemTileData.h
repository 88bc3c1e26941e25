#pragma once
// One cell of a level: its floor, its grid coordinates (y grows upwards), its item (set by the
// generation) and its running number over the whole level in reading order, from 1.
#include <cstdint>

class ItemData;

struct Vector2Int {
    int32_t x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

struct ItemTileData {
    int32_t floorIndex = 0;
    Vector2Int posTile;
    const ItemData* itemData = nullptr;
    int32_t indexOnMap = 0;

    ItemTileData() = default;
    ItemTileData(int32_t _floorIndex, int32_t _indexOnMap, Vector2Int _posTile)
        : floorIndex(_floorIndex), posTile(_posTile), indexOnMap(_indexOnMap) {}
};
