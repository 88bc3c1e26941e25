#pragma once
// One occupied place of the slot row; the tile it holds is its child.
// Read by the driver's snapshot: gameObject().name(), itemTile (its item and state).
#include "platform/GameObject.h"
#include "platform/Tween.h"

class ItemTile;

class ItemTileSlot : public eng::Component {
  public:
    ItemTile* itemTile = nullptr;
    eng::Tween moveResetPosSlot_Sequence;

    void SetItemTile(ItemTile* tile) { itemTile = tile; }
    // Draw order of the tile for row index i, then slide to the place of index i.
    void ResetPosSlot(int indexSlot);
    // The tile vanishes; the slot and the tile are destroyed when the motion ends.
    void SetItemSlot_Match3();

    // Local x of row index i: 1.2 i - 3.6.
    static float SlotX(int indexSlot);
};
