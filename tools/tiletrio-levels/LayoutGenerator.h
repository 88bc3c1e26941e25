#pragma once
// Layouts from shape patterns: a bottom floor drawn from a pattern, each higher floor set on the
// one below (often half a cell off, so that a tile rests on two or four others) and thinned out
// symmetrically, the cell count trimmed to a multiple of three, the whole placed in the middle of
// the 9:16 play area (shrunk with the level's scale only when larger). Everything follows from the
// seed.
#include <cstdint>
#include <string>

#include "board/LevelFile.h"

namespace levels {

enum class Shape { Rectangle, Diamond, Ring, Cross, Arrow, Heart, Pyramid, Blob, Count };

struct LayoutParams {
    Shape shape = Shape::Rectangle;
    int width = 7, height = 8;  // bottom floor, in cells
    int floors = 3;             // 1..5
    float density = 0.8f;       // share of the supported places a higher floor keeps
    int kinds = 6;              // item kinds, 1..20
    uint64_t seed = 1;
    // Chance that a higher floor stands exactly on the one below (its tiles hide the ones under
    // them) rather than half a cell off.
    float exactStacks = 0.2f;
    float holes = 0;  // share of the bottom floor's cells left out, in mirrored pairs
};

// The level for these parameters: items, floors, scale, position and star settings.
LevelFile GenerateLayout(const LayoutParams& p);

// Places the board in the middle of the 9:16 play area at scale 1, shrinking it only when it is
// larger than the area.
void FitToPhone(LevelFile& level);

// The level file's text, in the layout the shipped levels use.
std::string LevelFileText(const LevelFile& level);

const char* ToString(Shape s);

}  // namespace levels
