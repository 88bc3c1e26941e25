#pragma once
// One item kind as a shared asset. Tiles and cells point at these; they are never copied or
// changed while the game runs. Placement and matching compare `itemType`; counting the row's
// tiles of one item compares the asset itself.
#include <string>

#include "progress/Config.h"

class ItemData {
  public:
    Config::ITEM_TYPE itemType = Config::ITEM_TYPE::ITEM_1;

    // The one asset of each kind (1..20), like an asset loaded by the level.
    static const ItemData* Asset(Config::ITEM_TYPE type);
    // "Sprite/" + theme + "/" + item number.
    static std::string SpritePath(Config::ITEM_TYPE type);
};
