#pragma once
// How the driver reads the board: which objects are tiles, and the `board` and `row` parts of a
// snapshot.
#include <nlohmann/json.hpp>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

bool IsBoardTile(const eng::GameObject& object);
// Every tile of the level still on the board or flying, in creation order.
nlohmann::ordered_json BoardJson(const eng::Engine& engine);
// The slots of the row, left to right.
nlohmann::ordered_json RowJson(const eng::Engine& engine);
