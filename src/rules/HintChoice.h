#pragma once
// The hint's choice of tiles, as a pure function over a snapshot of the board and the row, so
// that the board, the idle hand and tools share one answer.
//
// The board is given in board order (floor 0 first, each floor's tiles in child order). Groups
// are built by walking it backwards, so a group starts with the tile met last in board order
// (the highest floor, its last child). The groups of all tiles are visited in the order their item
// is first met in that backward walk, the groups of touchable tiles in the order their first
// touchable tile is met.
#include <string>
#include <vector>

namespace rules {

struct HintBoardTile {
    int id = 0;    // the caller's name for the tile (an index into its own list)
    int item = 0;  // item kind
    bool touchable = false;
};

struct HintChoice {
    std::vector<int> tiles;        // ids in the order they are to be played; empty: no hint
    std::vector<std::string> log;  // developer log lines of the choice, in order
};

// rowItems: the item of each slot of the row, left to right.
HintChoice ChooseHintTiles(const std::vector<HintBoardTile>& boardOrder,
                           const std::vector<int>& rowItems);

}  // namespace rules
