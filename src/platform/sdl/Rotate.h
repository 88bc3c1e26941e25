#pragma once
// Turns a picture already resized to its drawn size: each target pixel takes the source pixel
// under its centre (as a software triangle fill samples), through a fixed-point walk along the
// rows that visits only the pixels inside the turned rectangle. Pixels outside stay transparent.
// Either into a picture of its own, or blended straight over the target's pixels. No SDL.
#include <cstdint>
#include <vector>

#include "platform/sdl/Blend.h"

namespace eng {

// Where a turned picture lands, relative to its centre's whole pixel.
struct TurnedBox {
    int x = 0, y = 0, w = 0, h = 0;
};

struct TurnedPicture : TurnedBox {
    std::vector<uint32_t> pixels;  // w * h, the source's pixel format
};

// How far from a picture's centre its visible (not wholly transparent) pixels reach: the
// largest distance of such a pixel's centre, in pixels (0 when none shows).
float VisibleReach(const uint32_t* src, int pitch, int sw, int sh);

// How far from a picture's centre it is wholly opaque: the distance of the nearest pixel centre
// that is not (0 when the centre's pixel is not; the half diagonal when the whole picture is).
float OpaqueReach(const uint32_t* src, int pitch, int sw, int sh);

// The square about the centre's whole pixel (placed as TurnBox's box) whose pixels all take
// wholly opaque pixels of the turned picture, `opaqueReach` being OpaqueReach; empty when none.
TurnedBox OpaqueSquare(int sw, int sh, float exX, float exY, float eyX, float eyY,
                       float opaqueReach);

// The box of `sw` x `sh` pixels drawn with its edges along ex (its width) and ey (its height),
// in target pixels, centred on a whole pixel: the turned rectangle's bounds, cut to the circle
// its visible pixels turn in when `reach` (VisibleReach) is known (not negative). Empty for an
// empty or flat picture.
TurnedBox TurnBox(int sw, int sh, float exX, float exY, float eyX, float eyY, float reach = -1);

// Writes the turned picture into every pixel of `box` (from TurnBox with the same arguments),
// `out` holding box.w x box.h pixels, `outPitch` a row.
void TurnInto(const uint32_t* src, int pitch, int sw, int sh, float exX, float exY, float eyX,
              float eyY, float reach, const TurnedBox& box, uint32_t* out, int outPitch);

// Blends the turned picture (TurnInto's pixels) over the part `part` of `box` (in box pixels):
// `dst` holds the target's pixels of that part, `dstPitch` a row; pixels outside the turned
// picture are left as they are.
void TurnOver(const uint32_t* src, int pitch, int sw, int sh, float exX, float exY, float eyX,
              float eyY, float reach, const TurnedBox& box, const TurnedBox& part, uint32_t* dst,
              int dstPitch, BlendTint tint = {});

// `src` (sw x sh, `pitch` pixels a row) turned into a picture of its own.
TurnedPicture TurnPixels(const uint32_t* src, int pitch, int sw, int sh, float exX, float exY,
                         float eyX, float eyY, float reach = -1);

}  // namespace eng
