#include "platform/sdl/Blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Processors that have them blend eight pixels a step (chosen when the program runs).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TILETRIO_BLEND_AVX2 1
#include <immintrin.h>
#endif

namespace eng {

namespace {

// A pixel with its own alpha: each channel as src * a / 256 + dst * (255 - a) / 256, alpha as
// src alpha * 255 / 256 + dst alpha * (255 - a) / 256; a pixel wholly opaque replaces the target,
// one wholly transparent leaves it.
inline uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t na = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t v = ((s >> shift & 0xff) * a >> 8) + ((d >> shift & 0xff) * na >> 8);
        out |= v << shift;
    }
    const uint32_t alpha = (a * 255 >> 8) + ((d >> 24) * na >> 8);
    return out | alpha << 24;
}

// Modulated: the colour and alpha scaled by the tint, the colour by its alpha, then added to the
// target scaled by what the alpha leaves.
inline uint32_t OverTinted(uint32_t s, uint32_t d, BlendTint t) {
    uint32_t sa = (s >> 24) * t.a / 255;
    uint32_t sr = (s >> 16 & 0xff) * t.r / 255, sg = (s >> 8 & 0xff) * t.g / 255,
             sb = (s & 0xff) * t.b / 255;
    if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
    const uint32_t na = 255 - sa;
    const uint32_t dr = sr + na * (d >> 16 & 0xff) / 255, dg = sg + na * (d >> 8 & 0xff) / 255,
                   db = sb + na * (d & 0xff) / 255, da = sa + na * (d >> 24) / 255;
    return da << 24 | dr << 16 | dg << 8 | db;
}

#if defined(TILETRIO_BLEND_AVX2)
// Eight pixels at a time, as BlendRow's four (the lanes' halves keep their pixels in order);
// returns how many it blended.
__attribute__((target("avx2"))) int OverInEights(const uint32_t* src, uint32_t* dst, int n) {
    const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi32(0xff);
    const __m256i alphaLane =
        _mm256_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m256i low8 = _mm256_set1_epi16(0xff);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i a32 = _mm256_srli_epi32(s, 24);
        const __m256i none = _mm256_cmpeq_epi32(a32, zero), full = _mm256_cmpeq_epi32(a32, ff);
        if (_mm256_movemask_epi8(none) == -1) continue;
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        if (_mm256_movemask_epi8(full) == -1) {
            _mm256_storeu_si256(out, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        const __m256i a2 = _mm256_or_si256(a32, _mm256_slli_epi32(a32, 16));
        const __m256i aLo = _mm256_unpacklo_epi32(a2, a2), aHi = _mm256_unpackhi_epi32(a2, a2);
        // (no lambda: it would not take the function's instruction set)
        const __m256i sLo = _mm256_unpacklo_epi8(s, zero), dLo = _mm256_unpacklo_epi8(d, zero);
        const __m256i sHi = _mm256_unpackhi_epi8(s, zero), dHi = _mm256_unpackhi_epi8(d, zero);
        const __m256i lo = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(sLo, _mm256_or_si256(aLo, alphaLane)), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(dLo, _mm256_xor_si256(aLo, low8)), 8));
        const __m256i hi = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(sHi, _mm256_or_si256(aHi, alphaLane)), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(dHi, _mm256_xor_si256(aHi, low8)), 8));
        __m256i r = _mm256_packus_epi16(lo, hi);
        r = _mm256_blendv_epi8(r, s, full);
        r = _mm256_blendv_epi8(r, d, none);
        _mm256_storeu_si256(out, r);
    }
    return i;
}
#endif

}  // namespace

void BlendRow(const uint32_t* src, uint32_t* dst, int n, BlendTint tint) {
    if (!tint.none()) {
        for (int i = 0; i < n; ++i) dst[i] = OverTinted(src[i], dst[i], tint);
        return;
    }
    int i = 0;
#if defined(TILETRIO_BLEND_AVX2)
    static const bool eights = __builtin_cpu_supports("avx2");
    if (eights) i = OverInEights(src, dst, n);
#endif
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes, the same arithmetic as Over.
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi32(0xff);
    const __m128i alphaLane = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i low8 = _mm_set1_epi16(0xff);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a32 = _mm_srli_epi32(s, 24);
        const __m128i none = _mm_cmpeq_epi32(a32, zero), full = _mm_cmpeq_epi32(a32, ff);
        const int noneMask = _mm_movemask_epi8(none), fullMask = _mm_movemask_epi8(full);
        if (noneMask == 0xffff) continue;
        auto* out = reinterpret_cast<__m128i*>(dst + i);
        if (fullMask == 0xffff) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        const __m128i a2 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));  // a in both halves
        const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
        auto half = [&](__m128i sx, __m128i dx, __m128i ax) {
            const __m128i mulS = _mm_or_si128(ax, alphaLane);  // the alpha lane takes 255
            const __m128i mulD = _mm_xor_si128(ax, low8);      // 255 - a
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sx, mulS), 8),
                                 _mm_srli_epi16(_mm_mullo_epi16(dx, mulD), 8));
        };
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLo);
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHi);
        __m128i r = _mm_packus_epi16(lo, hi);
        r = _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, r));
        r = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, r));
        _mm_storeu_si128(out, r);
    }
#endif
    for (; i < n; ++i) dst[i] = Over(src[i], dst[i]);
}

void FadeOverRow(const uint32_t* src, uint32_t* dst, int n, uint8_t alpha) {
    // d + (s - d) a / 256 = (d (256 - a) + s a) / 256, which stays within 16 bits.
    const uint32_t a = alpha, na = 256 - a;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const auto lane = [](uint32_t v) { return short(uint16_t(v)); };
    // The alpha lane keeps the target's: times 256 and back, the picture's times 0.
    const __m128i mulD =
        _mm_set_epi16(256, lane(na), lane(na), lane(na), 256, lane(na), lane(na), lane(na));
    const __m128i mulS = _mm_set_epi16(0, lane(a), lane(a), lane(a), 0, lane(a), lane(a), lane(a));
    auto half = [&](__m128i s, __m128i d) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, mulD), _mm_mullo_epi16(s, mulS)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        auto* p = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(p);
        _mm_storeu_si128(
            p, _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        dst[i] = (d & 0xff000000u) | ((d >> 16 & 0xff) * na + (s >> 16 & 0xff) * a) >> 8 << 16 |
                 ((d >> 8 & 0xff) * na + (s >> 8 & 0xff) * a) >> 8 << 8 |
                 ((d & 0xff) * na + (s & 0xff) * a) >> 8;
    }
}

void FadeRow(uint32_t* dst, int n, uint32_t rgb, uint8_t alpha) {
    // d + (c - d) a / 256 = (d (256 - a) + c a) / 256, which stays within 16 bits.
    const uint32_t a = alpha, na = 256 - a;
    const uint32_t cr = (rgb >> 16 & 0xff) * a, cg = (rgb >> 8 & 0xff) * a, cb = (rgb & 0xff) * a;
    int i = 0;
#if defined(__SSE2__)
    // Two pixels a half in 16-bit lanes; the alpha lane times 256 and back is kept as it was.
    const __m128i zero = _mm_setzero_si128();
    const auto lane = [](uint32_t v) { return short(uint16_t(v)); };
    const __m128i mul =
        _mm_set_epi16(256, lane(na), lane(na), lane(na), 256, lane(na), lane(na), lane(na));
    const __m128i add =
        _mm_set_epi16(0, lane(cr), lane(cg), lane(cb), 0, lane(cr), lane(cg), lane(cb));
    auto half = [&](__m128i d) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, mul), add), 8);
    };
    for (; i + 4 <= n; i += 4) {
        auto* p = reinterpret_cast<__m128i*>(dst + i);
        const __m128i d = _mm_loadu_si128(p);
        _mm_storeu_si128(p, _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)),
                                             half(_mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t d = dst[i];
        dst[i] = (d & 0xff000000u) | ((d >> 16 & 0xff) * na + cr) >> 8 << 16 |
                 ((d >> 8 & 0xff) * na + cg) >> 8 << 8 | ((d & 0xff) * na + cb) >> 8;
    }
}

}  // namespace eng
