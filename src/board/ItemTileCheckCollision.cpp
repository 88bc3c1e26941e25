/*
 * Turns trigger events between probes into a tile's cover count: a higher probe entering locks and
 * shades the tile at once, and the last one leaving frees it after the tile's short wait.
 */
#include "board/ItemTileCheckCollision.h"

#include "board/ItemTile.h"
#include "platform/Physics2D.h"

bool ItemTileCheckCollision::IsHigherProbe(eng::Collider2D& other) const {
    auto* probe = other.GetComponent<ItemTileCheckCollision>();
    // Equal floors do not cover each other, so neighbours on one floor are ignored.
    return probe && probe->itemTile && probe->itemTile->floorIndex > itemTile->floorIndex;
}

void ItemTileCheckCollision::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(kTag)) return;
    if (itemTile->itemTileState != Config::ITEMTILE_STATE::FLOOR) return;
    if (!IsHigherProbe(other)) return;
    ++countCollision;
    itemTile->SetTouch_Avaiable(false);
    itemTile->SetShadow_Avaiable(true);
}

void ItemTileCheckCollision::OnTriggerExit2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(kTag)) return;
    if (itemTile->itemTileState != Config::ITEMTILE_STATE::FLOOR) return;
    if (IsHigherProbe(other)) --countCollision;
    if (countCollision <= 0) itemTile->SetTouch_Enable();
}
