#pragma once
// Blends ARGB pixels with straight alpha over a row of a 32-bit target (ARGB or RGB, alpha in the
// top byte), giving the bytes SDL's software blitter gives for the same copy: the blend a picture
// with its own alpha gets, and the one of a picture whose colour or alpha is modulated (a tint,
// a fade). Used where pixels are blended straight from where they are made (a turned picture)
// instead of through an intermediate texture. No SDL.
#include <cstdint>

namespace eng {

// A colour and alpha modulation, as SDL's texture colour and alpha mods; white: none.
struct BlendTint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool none() const { return (r & g & b & a) == 255; }
};

// dst[i] = src[i] over dst[i] for n pixels.
void BlendRow(const uint32_t* src, uint32_t* dst, int n, BlendTint tint = {});

// Opaque pixels faded to `alpha` over n target pixels, as SDL blends an opaque picture faded by
// its alpha: each channel moves from the target's towards the picture's by alpha / 256. The
// target's alpha byte is kept.
void FadeOverRow(const uint32_t* src, uint32_t* dst, int n, uint8_t alpha);

// An opaque colour (RGB) faded to `alpha` over n target pixels, as SDL blends an opaque picture
// faded by its alpha: each channel moves from the target's towards the colour by alpha / 256.
// The target's alpha byte is kept.
void FadeRow(uint32_t* dst, int n, uint32_t rgb, uint8_t alpha);

}  // namespace eng
