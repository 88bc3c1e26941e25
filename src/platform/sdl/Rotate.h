#pragma once
// Turns a picture already resized to its drawn size: each target pixel takes the source pixel
// under its centre (as a software triangle fill samples), through a fixed-point walk along the
// rows that visits only the pixels inside the turned rectangle. Pixels outside stay transparent.
// No SDL.
#include <cstdint>
#include <vector>

namespace eng {

struct TurnedPicture {
    int x = 0, y = 0, w = 0, h = 0;  // where it lands, relative to the centre's whole pixel
    std::vector<uint32_t> pixels;    // w * h, the source's pixel format
};

// `src` (sw x sh, `pitch` pixels a row) drawn with its edges along ex (its width) and ey (its
// height), in target pixels, centred on a whole pixel. Empty for an empty or flat picture.
TurnedPicture TurnPixels(const uint32_t* src, int pitch, int sw, int sh, float exX, float exY,
                         float eyX, float eyY);

}  // namespace eng
