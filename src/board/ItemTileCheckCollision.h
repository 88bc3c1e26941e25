#pragma once
// A tile's cover probe: a trigger box on a child of the tile, tagged "TileCheckCollision", that
// counts the probes of higher floors overlapping it. A count above zero covers the tile: it
// cannot be tapped and shows its shadow.
//
// Size: the probe is kProbeSize x kProbeSize world units (before the level's scale), 0.05 short
// of the 1.2 cell on each side. Overlap needs a positive intersection area, so an upper tile
// shifted by half a cell (0.6) overlaps each lower tile it straddles by 0.5 and covers it, while
// tiles that only touch at an edge (1.2 apart) are 0.1 apart and never count, whatever the
// rounding of the floors' positions.
//
// The count is zeroed whenever the probe is switched on (start of its life on the board, end of
// an undo): the physics then reports an enter for every probe it overlaps, so a tile that left
// the board while covered (by the hint) never brings an old count back.
#include <cstdint>

#include "platform/GameObject.h"

class ItemTile;

class ItemTileCheckCollision : public eng::Component {
  public:
    static constexpr float kProbeSize = 1.1f;
    static constexpr const char* kTag = "TileCheckCollision";

    ItemTile* itemTile = nullptr;
    int32_t countCollision = 0;

    void ResetCollisionCount() { countCollision = 0; }

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

  private:
    // The tile of another probe when it lies on a higher floor than ours.
    bool IsHigherProbe(eng::Collider2D& other) const;
};
