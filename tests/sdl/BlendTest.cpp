// Blends of our own against SDL's software blitter: the same bytes for the same copy.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/Blend.h"

namespace {

// Target pixels as SDL leaves them after blitting `src` (ARGB8888) over `dst` with the tint
// as the surface's colour and alpha mods.
std::vector<uint32_t> SdlBlit(const std::vector<uint32_t>& src, std::vector<uint32_t> dst,
                              uint32_t srcFormat, uint32_t dstFormat, eng::BlendTint tint) {
    const int n = int(src.size());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(src.data()), n, 1, 32,
                                                        n * 4, srcFormat);
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), n, 1, 32, n * 4, dstFormat);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(s, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(s, tint.a);
    SDL_BlitSurface(s, nullptr, d, nullptr);
    SDL_FreeSurface(s);
    SDL_FreeSurface(d);
    return dst;
}

// What shows of a target pixel: an RGB target has no alpha.
uint32_t Shown(uint32_t p, uint32_t format) {
    return format == SDL_PIXELFORMAT_RGB888 ? p & 0xffffff : p;
}

// Pixels of every kind: random, wholly transparent, wholly opaque, and runs of each (the blend
// takes eight or four at a time and skips or copies whole groups; the lengths leave some of
// each kind of step).
std::vector<uint32_t> Pixels(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> px(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        uint32_t p = rng();
        if (i % 7 == 0 || (i >= 40 && i < 48)) p &= 0xffffffu;
        if (i % 11 == 0 || (i >= 64 && i < 72)) p |= 0xff000000u;
        px[size_t(i)] = p;
    }
    return px;
}

TEST(Blend, PicturesBlendedOverTheTargetGiveSdlsBytes) {
    struct Case {
        const char* what;
        eng::BlendTint tint;
        uint32_t target;
        int n;
    };
    const Case cases[] = {
        {"untinted over ARGB", {}, SDL_PIXELFORMAT_ARGB8888, 4103},
        {"untinted over RGB", {}, SDL_PIXELFORMAT_RGB888, 4101},
        {"faded", {255, 255, 255, 150}, SDL_PIXELFORMAT_ARGB8888, 1001},
        {"coloured", {200, 77, 255, 255}, SDL_PIXELFORMAT_RGB888, 1001},
        {"coloured and faded", {92, 48, 18, 30}, SDL_PIXELFORMAT_ARGB8888, 1001},
        {"fewer than four", {}, SDL_PIXELFORMAT_ARGB8888, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::vector<uint32_t> src = Pixels(k.n, 1), under = Pixels(k.n, 2);
        const std::vector<uint32_t> want =
            SdlBlit(src, under, SDL_PIXELFORMAT_ARGB8888, k.target, k.tint);
        std::vector<uint32_t> got = under;
        eng::BlendRow(src.data(), got.data(), k.n, k.tint);
        int differ = 0;
        for (int i = 0; i < k.n; ++i)
            differ += Shown(got[size_t(i)], k.target) != Shown(want[size_t(i)], k.target);
        EXPECT_EQ(differ, 0);
    }
}

TEST(Blend, OpaquePixelsFadedOverTheTargetGiveSdlsBytesForAnOpaquePictureFadedSo) {
    constexpr int kN = 1027;
    const uint32_t rgb = 0x3c0a7f;
    for (bool ofOneColour : {true, false}) {
        for (int alpha : {1, 17, 127, 128, 129, 176, 254}) {
            SCOPED_TRACE(std::string(ofOneColour ? "one colour, alpha " : "a picture, alpha ") +
                         std::to_string(alpha));
            std::vector<uint32_t> picture = Pixels(kN, 7);
            for (uint32_t& p : picture) p = 0xff000000u | (ofOneColour ? rgb : p);
            const std::vector<uint32_t> under = Pixels(kN, unsigned(alpha));
            const std::vector<uint32_t> want =
                SdlBlit(picture, under, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888,
                        {255, 255, 255, uint8_t(alpha)});
            std::vector<uint32_t> got = under;
            if (ofOneColour)
                eng::FadeRow(got.data(), kN, rgb, uint8_t(alpha));
            else
                eng::FadeOverRow(picture.data(), got.data(), kN, uint8_t(alpha));
            int differ = 0;
            for (int i = 0; i < kN; ++i)
                differ += ((got[size_t(i)] ^ want[size_t(i)]) & 0xffffff) != 0;
            EXPECT_EQ(differ, 0);
        }
    }
}

}  // namespace
