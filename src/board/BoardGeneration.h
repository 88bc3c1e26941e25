#pragma once
// The steps of building a board that need no scene: reading the floors' cells in order, the
// floors' entry edges, dealing the items in triples, the first tutorial's extra cells and the
// play-test height. Every random draw goes through eng::Random.
#include <vector>

#include "board/ItemTileData.h"
#include "progress/Config.h"

class CellGridLayer;
class ItemData;

// Cells of every layer (layer index = floor), bottom row first, rows left to right; indexOnMap
// runs from 1 over all floors.
std::vector<ItemTileData> ReadLayerCells(const std::vector<const CellGridLayer*>& layers);

// One edge per floor: the four edges in random order, floor 4 repeating floor 0.
std::vector<Config::START_MOVE_TYPE> MakeStartMoveTypes(int floorCount);

// The level's items in random order (each drawn once).
std::vector<const ItemData*> ShuffleItems(const std::vector<const ItemData*>& items);

// Gives every cell an item from a bag of triples dealt in turn over `pickOrder`. The cell count
// must be a multiple of three and pickOrder non-empty. Returns the size of the bag before
// dealing (the log reports it).
int DealTriples(std::vector<ItemTileData>& cells, const std::vector<const ItemData*>& pickOrder);

// Level 1: three cells on floor 1 at (0, 0), (-1, 0), (-2, 0), map indices 100..102, one item
// drawn from the level's items.
void AppendTutorialCells(std::vector<ItemTileData>& cells,
                         const std::vector<const ItemData*>& levelItems);

// Tallest column span (rows from lowest to highest tile + 1) over all layers; 0 without tiles.
int MeasureLevelHeight(const std::vector<const CellGridLayer*>& layers);
