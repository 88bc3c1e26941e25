#pragma once
// The level object: what a level asset holds, built from its level file. Null when the file is
// refused or missing (the fault is logged with the file's name and handed back in `refusal`).
//
//   LevelGame (GameLevelManager; the file's scale and position)
//     tileMapGroup / TileMap0..n   the floors' cell grids (design data, hidden after reading)
//     Floor0..n                    the floors' tile containers at the file's positions
//     slotGroup                    placed at the slot anchor's height
//       slotBG                     the row's background
//       slotParentTranform         parent of the row's slots
#include <string>

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng
struct LevelFile;

struct LevelLoad;
eng::GameObject* BuildLevelObject(eng::Engine& engine, int level, LevelLoad* refusal = nullptr);
eng::GameObject& BuildLevelObject(eng::Engine& engine, const LevelFile& file,
                                  eng::Transform* parent = nullptr);
