/*
 * Turns the live board into JSON, with one object for each tile still on the board and one for
 * each occupied slot of the row, both read through the GameLevelManager singleton. The two
 * builders share the helpers for the item number and the screen rectangle, so a tile reads alike
 * in either list. With no singleton both answer an empty array, so a caller need not test for a
 * board first.
 */
#include "BoardView.h"

#include "ScreenRects.h"

#include "board/GameLevelManager.h"
#include "board/ItemData.h"
#include "board/ItemTile.h"
#include "board/ItemTileSlot.h"
#include "platform/Engine.h"

using Json = nlohmann::ordered_json;

namespace {

int ItemNumber(const ItemTile& tile) {
    return tile.itemData ? static_cast<int>(tile.itemData->itemType) : 0;
}

// The tile's picture on the screen, pixels [x, y, w, h].
void AddRect(const eng::Engine& engine, const ItemTile& tile, Json& j) {
    // The key is left out, not set to null, when the tile has no picture or cannot be placed on
    // the screen.
    if (!tile.bg) return;
    if (const auto r = ScreenRectOfSprite(engine, *tile.bg)) j["rect"] = RectJson(*r);
}

}  // namespace

bool IsBoardTile(const eng::GameObject& object) {
    return object.GetComponent<ItemTile>() != nullptr;
}

Json BoardJson(const eng::Engine& engine) {
    Json tiles = Json::array();
    const GameLevelManager* board = GameLevelManager::instance;
    if (!board) return tiles;
    for (const ItemTile* t : board->BoardTiles()) {
        Json j;
        j["name"] = t->gameObject().name();
        j["floor"] = t->floorIndex;
        j["x"] = t->posTile.x;
        j["y"] = t->posTile.y;
        j["item"] = ItemNumber(*t);
        j["state"] = ToString(t->itemTileState);
        j["touchable"] = t->GetTouch_Avaiable();
        j["shadow"] = t->GetShadow_Avaiable();
        j["tutorial"] = t->isTileTutorial;
        AddRect(engine, *t, j);
        tiles.push_back(std::move(j));
    }
    return tiles;
}

// Each slot is told by the tile standing in it: its name is the tile's creation index.
Json RowJson(const eng::Engine& engine) {
    Json row = Json::array();
    const GameLevelManager* board = GameLevelManager::instance;
    if (!board) return row;
    for (const ItemTileSlot* slot : board->listItemSlots) {
        // Empty slots are skipped, so an index in the array counts occupied slots: tile, empty,
        // tile gives two entries, the last at index 1.
        if (!slot || !slot->itemTile) continue;
        Json j;
        j["name"] = slot->itemTile->gameObject().name();
        j["item"] = ItemNumber(*slot->itemTile);
        j["state"] = ToString(slot->itemTile->itemTileState);
        AddRect(engine, *slot->itemTile, j);
        row.push_back(std::move(j));
    }
    return row;
}
