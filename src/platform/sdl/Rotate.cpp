#include "platform/sdl/Rotate.h"

#include <algorithm>
#include <cmath>

namespace eng {

TurnedPicture TurnPixels(const uint32_t* src, int pitch, int sw, int sh, float exX, float exY,
                         float eyX, float eyY) {
    TurnedPicture out;
    // Screen offset from the centre = M * (source offset from the centre), M's columns being
    // the edges per source pixel; each target pixel centre maps back through M's inverse.
    const double m00 = double(exX) / sw, m10 = double(exY) / sw;
    const double m01 = double(eyX) / sh, m11 = double(eyY) / sh;
    const double det = m00 * m11 - m01 * m10;
    if (sw <= 0 || sh <= 0 || std::abs(det) < 1e-9) return out;
    const double i00 = m11 / det, i01 = -m01 / det, i10 = -m10 / det, i11 = m00 / det;
    const int hx = int(std::ceil((std::abs(exX) + std::abs(eyX)) / 2));
    const int hy = int(std::ceil((std::abs(exY) + std::abs(eyY)) / 2));
    out.x = -hx, out.y = -hy, out.w = 2 * hx, out.h = 2 * hy;
    if (out.w <= 0 || out.h <= 0) return out;
    out.pixels.assign(size_t(out.w) * out.h, 0);
    constexpr double kOne = 65536;
    for (int j = 0; j < out.h; ++j) {
        const double dy = out.y + j + 0.5;
        // Source place at the row's first pixel centre, and its step per pixel.
        const double dx0 = out.x + 0.5;
        const double s0 = sw / 2.0 + i00 * dx0 + i01 * dy, t0 = sh / 2.0 + i10 * dx0 + i11 * dy;
        // The pixels i whose centre maps inside: 0 <= s0 + i00 i < sw and likewise for t.
        double lo = 0, hi = out.w - 1;
        auto keep = [&](double start, double step, double size) {
            if (std::abs(step) < 1e-12) {
                if (start < 0 || start >= size) hi = -1;
                return;
            }
            const double a = (0 - start) / step, b = (size - start) / step;
            if (step > 0) {
                lo = std::max(lo, std::ceil(a));
                hi = std::min(hi, std::ceil(b) - 1);
            } else {
                lo = std::max(lo, std::floor(b) + 1);
                hi = std::min(hi, std::floor(a));
            }
        };
        keep(s0, i00, sw);
        keep(t0, i10, sh);
        if (hi < lo) continue;
        const int first = int(lo), last = int(hi);
        int64_t s = int64_t(std::floor((s0 + i00 * first) * kOne));
        int64_t t = int64_t(std::floor((t0 + i10 * first) * kOne));
        const int64_t ds = int64_t(std::llround(i00 * kOne)),
                      dt = int64_t(std::llround(i10 * kOne));
        uint32_t* row = &out.pixels[size_t(j) * out.w];
        for (int i = first; i <= last; ++i, s += ds, t += dt) {
            // Rounding in the walk may step a hair outside at the ends: hold it on the edge.
            const int sx = std::clamp(int(s >> 16), 0, sw - 1);
            const int sy = std::clamp(int(t >> 16), 0, sh - 1);
            row[i] = src[size_t(sy) * pitch + sx];
        }
    }
    return out;
}

}  // namespace eng
