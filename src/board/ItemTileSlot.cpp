/*
 * Slides a place of the row to its index and, on a match, removes it once its tile has vanished.
 */
#include "board/ItemTileSlot.h"

#include "board/ItemTile.h"
#include "platform/Engine.h"

float ItemTileSlot::SlotX(int indexSlot) {
    // Index 3 is the middle at x 0; indices 0 and 6 lie at -3.6 and 3.6.
    return ItemTile::TILE_SIZE * static_cast<float>(indexSlot) - 3.6f;
}

void ItemTileSlot::ResetPosSlot(int indexSlot) {
    if (itemTile) itemTile->ResetPosSlot(indexSlot);
    auto& tw = engine().tweens();
    tw.Kill(transform());
    moveResetPosSlot_Sequence =
        tw.LocalMove(transform(), {SlotX(indexSlot), 0, 0}, 0.2f).SetEase(eng::Ease::OutQuad);
}

void ItemTileSlot::SetItemSlot_Match3() {
    const eng::ObjectHandle self = gameObject().handle();
    itemTile->SetItemTile_Match3([this, self] {
        if (auto* go = engine().Resolve(self)) engine().Destroy(*go);
    });
}
