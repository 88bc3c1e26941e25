#pragma once
// Resizes a picture for drawing at a given size: each target pixel averages the source pixels
// under it when shrinking (so a large picture drawn small keeps its detail instead of
// flickering), and interpolates between the nearest two when growing. Alpha-weighted, so
// transparent pixels lend no colour to the edges. No SDL.
#include <cstdint>
#include <vector>

namespace eng {

// Pixels are 32-bit words with alpha in the top byte (any order of the colour bytes below).
// `pitch` counts pixels per source row. Returns `dw * dh` pixels; empty for an empty size.
std::vector<uint32_t> ResamplePixels(const uint32_t* src, int pitch, int sw, int sh, int dw,
                                     int dh);

}  // namespace eng
