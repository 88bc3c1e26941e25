/*
 * Builds the twenty shared item assets on first use and names an item's picture under the current
 * theme.
 */
#include "board/ItemData.h"

#include <array>

const ItemData* ItemData::Asset(Config::ITEM_TYPE type) {
    static const std::array<ItemData, 20> assets = [] {
        std::array<ItemData, 20> a;
        for (int i = 0; i < 20; ++i) a[static_cast<size_t>(i)].itemType = Config::ITEM_TYPE(i + 1);
        return a;
    }();
    const int v = static_cast<int>(type);
    // Kinds count from 1: 20 reads entry 19, while 0 or 21 gives null.
    return v >= 1 && v <= 20 ? &assets[static_cast<size_t>(v - 1)] : nullptr;
}

std::string ItemData::SpritePath(Config::ITEM_TYPE type) {
    return "Sprite/" + std::string(ToString(Config::currTheme)) + "/" +
           std::to_string(static_cast<int>(type));
}
