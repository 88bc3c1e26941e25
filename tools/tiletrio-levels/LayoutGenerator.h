#pragma once
// Layouts from shape patterns: a bottom floor drawn from a pattern, each higher floor set on the
// one below (often half a cell off, so that a tile rests on two or four others) and thinned out
// symmetrically, the cell count trimmed to a multiple of three, the whole fitted to the 9:16 play
// area with the level's scale. Everything follows from the seed.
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
};

// The level for these parameters: items, floors, scale, position and star settings.
LevelFile GenerateLayout(const LayoutParams& p);

// The level file's text, in the layout the shipped levels use.
std::string LevelFileText(const LevelFile& level);

const char* ToString(Shape s);

}  // namespace levels
