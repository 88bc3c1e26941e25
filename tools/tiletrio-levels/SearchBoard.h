#pragma once
// A level's board as the search sees it: every tile in the order the game creates it (its index
// is the tile's name in the game), and the cover relation worked out once from the probes'
// geometry. A tile is open while no tile it lists in `coveredBy` is still on the board.
#include <cstdint>
#include <vector>

#include "board/ItemTileData.h"
#include "board/LevelFile.h"

namespace levels {

struct BoardTile {
    int floor = 0;
    Vector2Int cell;
    float x = 0, y = 0;  // centre in world units relative to the level's position
};

struct SearchBoard {
    std::vector<BoardTile> tiles;             // creation order: floor 0 first, rows bottom-up
    std::vector<std::vector<int>> coveredBy;  // per tile: the higher tiles whose probe overlaps
    std::vector<std::vector<int>> covers;     // per tile: the lower tiles its probe overlaps
    float step = 1.2f;                        // one cell in world units, the level's scale in
    int size() const { return static_cast<int>(tiles.size()); }
};

// The board of `level` (number `levelNumber`: level 1 gets the first tutorial's three tiles).
SearchBoard MakeSearchBoard(const LevelFile& level, int levelNumber);

// Item kinds per tile of one deal, drawn as the game draws them when the level starts after
// eng::Random::Seed(seed): the floors' entry edges, the shuffled item order, the triples, and
// level 1's tutorial triple.
std::vector<int> DealItems(const LevelFile& level, int levelNumber, uint64_t seed);

// The tiles open on the full board.
int OpenAtStart(const SearchBoard& board);

}  // namespace levels
