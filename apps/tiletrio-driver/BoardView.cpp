#include "BoardView.h"

#include "platform/Engine.h"

// The board arrives with src/board; until then there are no tiles and no row.
bool IsBoardTile(const eng::GameObject&) {
    return false;
}

nlohmann::ordered_json BoardJson(const eng::Engine&) {
    return nlohmann::ordered_json::array();
}

nlohmann::ordered_json RowJson(const eng::Engine&) {
    return nlohmann::ordered_json::array();
}
