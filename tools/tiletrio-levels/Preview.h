#pragma once
// A picture of a level's layout: floors drawn bottom first in their own colours, each tile a
// little smaller than its cell; tiles that a higher floor covers at the start are shaded.
#include "Canvas.h"
#include "board/LevelFile.h"

namespace levels {

Canvas DrawPreview(const LevelFile& level, int levelNumber);

}  // namespace levels
