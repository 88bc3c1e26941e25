#pragma once
// The greedy player of the headless plays (the all-levels test, the play benchmark): it taps a
// tile whose kind already waits in the row, else one of the kind with the most uncovered copies.
#include <map>
#include <vector>

#include "board/GameLevelManager.h"
#include "board/ItemData.h"
#include "board/ItemTile.h"
#include "board/ItemTileSlot.h"
#include "progress/Config.h"

namespace greedy {

using OpenTiles = std::map<Config::ITEM_TYPE, std::vector<ItemTile*>>;

// The tiles a tap would take now, by kind (only the tutorial's while the first tutorial runs).
inline OpenTiles Open(const GameLevelManager& board) {
    OpenTiles open;
    for (ItemTile* t : board.BoardTiles()) {
        if (t->itemTileState != Config::ITEMTILE_STATE::FLOOR || !t->GetTouch_Avaiable()) continue;
        if (Config::CheckTutorial_1() && !t->isTileTutorial) continue;
        open[t->itemData->itemType].push_back(t);
    }
    return open;
}

// A tile of a kind that waits in the row, or null.
inline ItemTile* OfAWaitingKind(const GameLevelManager& board, const OpenTiles& open) {
    for (const ItemTileSlot* s : board.listItemSlots)
        if (auto it = open.find(s->itemTile->itemData->itemType); it != open.end())
            return it->second.front();
    return nullptr;
}

// A tile of the kind with the most open copies, or null when nothing is open.
inline ItemTile* OfTheMostOpenKind(const OpenTiles& open) {
    ItemTile* best = nullptr;
    size_t most = 0;
    for (const auto& [item, tiles] : open)
        if (tiles.size() > most) {
            most = tiles.size();
            best = tiles.front();
        }
    return best;
}

}  // namespace greedy
