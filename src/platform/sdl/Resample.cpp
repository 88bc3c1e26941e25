#include "platform/sdl/Resample.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The source pixels under each target pixel of one axis and their weights (summing to 1).
struct Taps {
    std::vector<int> first, count;
    std::vector<float> weights;  // count[i] weights for target i, one after the other
    std::vector<int> offset;     // where target i's weights start
};

Taps TapsFor(int n, int m) {
    Taps t;
    const double scale = double(n) / m;
    for (int i = 0; i < m; ++i) {
        t.offset.push_back(int(t.weights.size()));
        if (m < n) {
            // Shrinking: the box [i, i + 1) * scale, with partial pixels at both ends.
            const double a = i * scale, b = (i + 1) * scale;
            const int k0 = int(std::floor(a)), k1 = std::min(n, int(std::ceil(b)));
            t.first.push_back(k0);
            t.count.push_back(k1 - k0);
            for (int k = k0; k < k1; ++k)
                t.weights.push_back(
                    float((std::min<double>(b, k + 1) - std::max<double>(a, k)) / scale));
        } else {
            // Growing (or the same size): between the two nearest pixel centres.
            const double c = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(n - 1));
            const int k0 = int(std::floor(c));
            const float f = float(c - k0);
            t.first.push_back(k0);
            if (f > 0 && k0 + 1 < n) {
                t.count.push_back(2);
                t.weights.push_back(1 - f);
                t.weights.push_back(f);
            } else {
                t.count.push_back(1);
                t.weights.push_back(1);
            }
        }
    }
    return t;
}

}  // namespace

std::vector<uint32_t> ResamplePixels(const uint32_t* src, int pitch, int sw, int sh, int dw,
                                     int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return {};
    const Taps tx = TapsFor(sw, dw), ty = TapsFor(sh, dh);
    // Premultiplied floats of the source rows the target rows need, resized across first.
    std::vector<float> across(size_t(sh) * dw * 4, 0.f);
    std::vector<float> row(size_t(sw) * 4);
    for (int y = 0; y < sh; ++y) {
        const uint32_t* s = src + size_t(y) * pitch;
        for (int x = 0; x < sw; ++x) {
            const uint32_t p = s[x];
            const float a = float(p >> 24) / 255.f;
            row[size_t(x) * 4 + 0] = float((p >> 16) & 0xff) * a;
            row[size_t(x) * 4 + 1] = float((p >> 8) & 0xff) * a;
            row[size_t(x) * 4 + 2] = float(p & 0xff) * a;
            row[size_t(x) * 4 + 3] = a;
        }
        float* out = &across[size_t(y) * dw * 4];
        for (int i = 0; i < dw; ++i) {
            float acc[4] = {0, 0, 0, 0};
            const float* w = &tx.weights[size_t(tx.offset[size_t(i)])];
            for (int k = 0; k < tx.count[size_t(i)]; ++k) {
                const float* px = &row[size_t(tx.first[size_t(i)] + k) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += w[k] * px[c];
            }
            for (int c = 0; c < 4; ++c) out[size_t(i) * 4 + c] = acc[c];
        }
    }
    std::vector<uint32_t> result(size_t(dw) * dh);
    for (int j = 0; j < dh; ++j) {
        const float* w = &ty.weights[size_t(ty.offset[size_t(j)])];
        for (int i = 0; i < dw; ++i) {
            float acc[4] = {0, 0, 0, 0};
            for (int k = 0; k < ty.count[size_t(j)]; ++k) {
                const float* px = &across[(size_t(ty.first[size_t(j)] + k) * dw + i) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += w[k] * px[c];
            }
            const float a = std::clamp(acc[3], 0.f, 1.f);
            auto byte = [&](float v) {
                return uint32_t(std::lround(std::clamp(a > 0 ? v / a : 0.f, 0.f, 255.f)));
            };
            result[size_t(j) * dw + i] = uint32_t(std::lround(a * 255)) << 24 | byte(acc[0]) << 16 |
                                         byte(acc[1]) << 8 | byte(acc[2]);
        }
    }
    return result;
}

}  // namespace eng
