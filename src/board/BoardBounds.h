#pragma once
// The drawn bounds of a board in world units: every tile's picture at its resting place on its
// floor (where the floors' fly-in ends), through the level object's position and scale. The play
// screen fits these bounds into its play area (rules/PlayArea.h); the level tools measure them.
#include <vector>

#include "board/ItemTileData.h"
#include "platform/Math.h"
#include "rules/PlayArea.h"

struct LevelFile;

// The level object at `rootPosition` with `rootScale`, its floors' containers at
// `floorPositions` (local), tiles at `cells` (floor index and cell).
rules::Box BoardBounds(eng::Vec2 rootPosition, float rootScale,
                       const std::vector<eng::Vec2>& floorPositions,
                       const std::vector<ItemTileData>& cells);
// The tiles a level file lays out, placed as the level object places them.
rules::Box BoardBounds(const LevelFile& level);
