#pragma once
// The board's templates: "ItemTile" (one tile) and "ItemTileSlot" (one place of the row).
namespace eng {
class Engine;
}

void RegisterTileTemplates(eng::Engine& engine);
