#include "platform/sdl/Rotate.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Blend.h"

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
    // The least a source distance is stretched to on the target.
    double Shrink() const {
        if (flat) return 0;
        const double t = m00 * m00 + m10 * m10 + m01 * m01 + m11 * m11;
        const double det = m00 * m11 - m01 * m10;
        return std::sqrt(std::max(0.0, (t - std::sqrt(std::max(0.0, t * t - 4 * det * det))) / 2));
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

float OpaqueReach(const uint32_t* src, int pitch, int sw, int sh) {
    double nearest2 = (sw * sw + sh * sh) / 4.0;
    for (int y = 0; y < sh; ++y) {
        const uint32_t* row = src + size_t(y) * pitch;
        const double dy = y + 0.5 - sh / 2.0;
        if (dy * dy >= nearest2) continue;
        for (int x = 0; x < sw; ++x) {
            if ((row[x] >> 24) == 0xff) continue;
            const double dx = x + 0.5 - sw / 2.0;
            nearest2 = std::min(nearest2, dx * dx + dy * dy);
        }
    }
    return float(std::sqrt(nearest2));
}

TurnedBox OpaqueSquare(int sw, int sh, float exX, float exY, float eyX, float eyY,
                       float opaqueReach) {
    const Turn turn(sw, sh, exX, exY, eyX, eyY, -1);
    // A target pixel centre within this distance of the centre maps to a point whose pixel's
    // centre is within the opaque reach (half a diagonal away at most, and a margin for the
    // walk's rounding).
    const double radius = (opaqueReach - 0.72) * turn.Shrink();
    if (radius <= 1) return {};
    // Pixels [-h, h) each way: their centres are at most (h - 0.5) * sqrt 2 away.
    const int h = int(std::floor(radius / std::sqrt(2.0) + 0.5));
    if (h <= 0) return {};
    return {-h, -h, 2 * h, 2 * h};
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

namespace {

// Walks rows [j0, j1) of `box` and hands each to `row(j, first, last, s, t, ds, dt)`: the
// columns first..last (within [i0, i1)) whose centres map inside the picture (and the circle its
// visible pixels turn in), the source place of the first in 16.16 fixed point and its step a
// column; first > last when none does.
template <class Row>
void WalkRows(const Turn& turn, int sw, int sh, const TurnedBox& box, int i0, int i1, int j0,
              int j1, Row&& row) {
    const double i00 = turn.i00, i01 = turn.i01, i10 = turn.i10, i11 = turn.i11;
    constexpr double kOne = 65536;
    const int64_t ds = int64_t(std::llround(i00 * kOne)), dt = int64_t(std::llround(i10 * kOne));
    for (int j = j0; j < j1; ++j) {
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
            row(j, 0, -1, int64_t(0), int64_t(0), ds, dt);
            continue;
        }
        // Walked from the first such pixel of the whole row, whatever part is asked for: a pixel
        // takes the same source pixel however the box is cut.
        const int first = int(lo), last = std::min(int(hi), i1 - 1), from = std::max(first, i0);
        if (last < from) {
            row(j, 0, -1, int64_t(0), int64_t(0), ds, dt);
            continue;
        }
        row(j, from, last, int64_t(std::floor((s0 + i00 * first) * kOne)) + ds * (from - first),
            int64_t(std::floor((t0 + i10 * first) * kOne)) + dt * (from - first), ds, dt);
    }
}

// The source pixels under columns first..last of a row, into `out`.
inline void SampleRow(const uint32_t* src, int pitch, int sw, int sh, int first, int last,
                      int64_t s, int64_t t, int64_t ds, int64_t dt, uint32_t* out) {
    const int64_t n = last - first;
    auto inside = [](int64_t v, int size) { return v >= 0 && (v >> 16) < size; };
    if (inside(s, sw) && inside(s + ds * n, sw) && inside(t, sh) && inside(t + dt * n, sh)) {
        // Both ends inside, so is every place between them.
        for (int64_t i = 0; i <= n; ++i, s += ds, t += dt)
            out[i] = src[size_t(t >> 16) * size_t(pitch) + size_t(s >> 16)];
        return;
    }
    for (int64_t i = 0; i <= n; ++i, s += ds, t += dt) {
        // Rounding in the walk may step a hair outside at the ends: hold it on the edge.
        const int sx = std::clamp(int(s >> 16), 0, sw - 1);
        const int sy = std::clamp(int(t >> 16), 0, sh - 1);
        out[i] = src[size_t(sy) * pitch + sx];
    }
}

}  // namespace

void TurnInto(const uint32_t* src, int pitch, int sw, int sh, float exX, float exY, float eyX,
              float eyY, float reach, const TurnedBox& box, uint32_t* out, int outPitch) {
    const Turn turn(sw, sh, exX, exY, eyX, eyY, reach);
    if (turn.flat) return;
    WalkRows(turn, sw, sh, box, 0, box.w, 0, box.h,
             [&](int j, int first, int last, int64_t s, int64_t t, int64_t ds, int64_t dt) {
                 uint32_t* row = out + size_t(j) * outPitch;
                 if (last < first) {
                     std::fill(row, row + box.w, 0u);
                     return;
                 }
                 std::fill(row, row + first, 0u);
                 std::fill(row + last + 1, row + box.w, 0u);
                 SampleRow(src, pitch, sw, sh, first, last, s, t, ds, dt, row + first);
             });
}

void TurnOver(const uint32_t* src, int pitch, int sw, int sh, float exX, float exY, float eyX,
              float eyY, float reach, const TurnedBox& box, const TurnedBox& part, uint32_t* dst,
              int dstPitch, BlendTint tint) {
    const Turn turn(sw, sh, exX, exY, eyX, eyY, reach);
    if (turn.flat) return;
    const int i0 = std::max(part.x, 0), i1 = std::min(part.x + part.w, box.w);
    const int j0 = std::max(part.y, 0), j1 = std::min(part.y + part.h, box.h);
    if (i1 <= i0 || j1 <= j0) return;
    WalkRows(turn, sw, sh, box, i0, i1, j0, j1,
             [&](int j, int first, int last, int64_t s, int64_t t, int64_t ds, int64_t dt) {
                 uint32_t* to = dst + size_t(j - part.y) * dstPitch - part.x;
                 // In pieces: the source pixels of a piece of the row, then blended.
                 constexpr int kPiece = 256;
                 uint32_t row[kPiece];
                 for (int i = first; i <= last; i += kPiece) {
                     const int end = std::min(last, i + kPiece - 1);
                     SampleRow(src, pitch, sw, sh, i, end, s + ds * (i - first),
                               t + dt * (i - first), ds, dt, row);
                     BlendRow(row, to + i, end - i + 1, tint);
                 }
             });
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
