#include "platform/sdl/Rotate.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Screen offset from the centre = M * (source offset from the centre), M's columns being the
// edges per source pixel; each target pixel centre maps back through M's inverse.
struct Turn {
    double m00, m10, m01, m11, i00, i01, i10, i11;
    double radius = -1;  // target pixel centres farther than this from the centre show nothing
    bool flat = true;

    Turn(int sw, int sh, float exX, float exY, float eyX, float eyY, float reach) {
        if (sw <= 0 || sh <= 0) return;
        m00 = double(exX) / sw, m10 = double(exY) / sw;
        m01 = double(eyX) / sh, m11 = double(eyY) / sh;
        const double det = m00 * m11 - m01 * m10;
        if (std::abs(det) < 1e-9) return;
        flat = false;
        i00 = m11 / det, i01 = -m01 / det, i10 = -m10 / det, i11 = m00 / det;
        if (reach < 0) return;
        // A target centre samples the source pixel it maps into; a visible pixel's centre lies
        // within `reach`, so any point of it within reach + half its diagonal, which M stretches
        // by at most its largest singular value.
        const double t = m00 * m00 + m10 * m10 + m01 * m01 + m11 * m11;
        const double stretch = std::sqrt((t + std::sqrt(std::max(0.0, t * t - 4 * det * det))) / 2);
        radius = stretch * (reach + 0.7072) + 1e-6;
    }
};

}  // namespace

float VisibleReach(const uint32_t* src, int pitch, int sw, int sh) {
    double most = 0;
    for (int y = 0; y < sh; ++y) {
        const uint32_t* row = src + size_t(y) * pitch;
        int first = 0, last = sw - 1;
        while (first < sw && (row[first] >> 24) == 0) ++first;
        if (first == sw) continue;
        while ((row[last] >> 24) == 0) --last;
        // The farthest pixel of a row is one of its ends.
        const double dy = y + 0.5 - sh / 2.0;
        for (int x : {first, last}) most = std::max(most, std::hypot(x + 0.5 - sw / 2.0, dy));
    }
    return float(most);
}

TurnedBox TurnBox(int sw, int sh, float exX, float exY, float eyX, float eyY, float reach) {
    TurnedBox box;
    const Turn turn(sw, sh, exX, exY, eyX, eyY, reach);
    if (turn.flat) return box;
    int hx = int(std::ceil((std::abs(exX) + std::abs(eyX)) / 2));
    int hy = int(std::ceil((std::abs(exY) + std::abs(eyY)) / 2));
    if (turn.radius >= 0) {
        // Pixels whose centre is within the radius: half a pixel more than it on each side.
        const int h = int(std::ceil(turn.radius + 0.5));
        hx = std::min(hx, h), hy = std::min(hy, h);
    }
    box.x = -hx, box.y = -hy, box.w = 2 * hx, box.h = 2 * hy;
    return box;
}

void TurnInto(const uint32_t* src, int pitch, int sw, int sh, float exX, float exY, float eyX,
              float eyY, float reach, const TurnedBox& box, uint32_t* out, int outPitch) {
    const Turn turn(sw, sh, exX, exY, eyX, eyY, reach);
    if (turn.flat) return;
    const double i00 = turn.i00, i01 = turn.i01, i10 = turn.i10, i11 = turn.i11;
    constexpr double kOne = 65536;
    for (int j = 0; j < box.h; ++j) {
        uint32_t* row = out + size_t(j) * outPitch;
        const double dy = box.y + j + 0.5;
        // Source place at the row's first pixel centre, and its step per pixel.
        const double dx0 = box.x + 0.5;
        const double s0 = sw / 2.0 + i00 * dx0 + i01 * dy, t0 = sh / 2.0 + i10 * dx0 + i11 * dy;
        // The pixels i whose centre maps inside: 0 <= s0 + i00 i < sw and likewise for t.
        double lo = 0, hi = box.w - 1;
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
        if (turn.radius >= 0) {  // and within the circle the visible pixels turn in
            const double r2 = turn.radius * turn.radius - dy * dy;
            if (r2 < 0) {
                hi = -1;
            } else {
                const double half = std::sqrt(r2);
                lo = std::max(lo, std::ceil(-half - dx0));
                hi = std::min(hi, std::floor(half - dx0));
            }
        }
        if (hi < lo) {
            std::fill(row, row + box.w, 0u);
            continue;
        }
        const int first = int(lo), last = int(hi);
        std::fill(row, row + first, 0u);
        std::fill(row + last + 1, row + box.w, 0u);
        int64_t s = int64_t(std::floor((s0 + i00 * first) * kOne));
        int64_t t = int64_t(std::floor((t0 + i10 * first) * kOne));
        const int64_t ds = int64_t(std::llround(i00 * kOne)),
                      dt = int64_t(std::llround(i10 * kOne));
        for (int i = first; i <= last; ++i, s += ds, t += dt) {
            // Rounding in the walk may step a hair outside at the ends: hold it on the edge.
            const int sx = std::clamp(int(s >> 16), 0, sw - 1);
            const int sy = std::clamp(int(t >> 16), 0, sh - 1);
            row[i] = src[size_t(sy) * pitch + sx];
        }
    }
}

TurnedPicture TurnPixels(const uint32_t* src, int pitch, int sw, int sh, float exX, float exY,
                         float eyX, float eyY, float reach) {
    TurnedPicture out;
    const TurnedBox box = TurnBox(sw, sh, exX, exY, eyX, eyY, reach);
    if (box.w <= 0 || box.h <= 0) return out;
    static_cast<TurnedBox&>(out) = box;
    out.pixels.resize(size_t(box.w) * box.h);
    TurnInto(src, pitch, sw, sh, exX, exY, eyX, eyY, reach, box, out.pixels.data(), box.w);
    return out;
}

}  // namespace eng
