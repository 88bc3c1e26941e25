#include "platform/sdl/Resample.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

// Weights are fixed-point: 14 fractional bits, each target's summing to exactly kOne.
constexpr int kShift = 14;
constexpr int kOne = 1 << kShift;

// The source pixels under each target pixel of one axis and their weights.
struct Taps {
    std::vector<int> first, count;
    std::vector<int> weights;  // count[i] weights for target i, one after the other
    std::vector<int> offset;   // where target i's weights start
};

Taps TapsFor(int n, int m) {
    Taps t;
    const double scale = double(n) / m;
    std::vector<double> w;
    for (int i = 0; i < m; ++i) {
        w.clear();
        int k0;
        if (m < n) {
            // Shrinking: the box [i, i + 1) * scale, with partial pixels at both ends.
            const double a = i * scale, b = (i + 1) * scale;
            k0 = int(std::floor(a));
            const int k1 = std::min(n, int(std::ceil(b)));
            for (int k = k0; k < k1; ++k)
                w.push_back((std::min<double>(b, k + 1) - std::max<double>(a, k)) / scale);
        } else {
            // Growing (or the same size): between the two nearest pixel centres.
            const double c = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(n - 1));
            k0 = int(std::floor(c));
            const double f = c - k0;
            w.push_back(1 - f);
            if (f > 0 && k0 + 1 < n) w.push_back(f);
        }
        t.offset.push_back(int(t.weights.size()));
        t.first.push_back(k0);
        t.count.push_back(int(w.size()));
        // Rounded, with what rounding lost or gained given to the largest weight.
        int sum = 0;
        size_t largest = 0;
        for (size_t k = 0; k < w.size(); ++k) {
            const int q = int(std::lround(w[k] * kOne));
            t.weights.push_back(q);
            sum += q;
            if (w[k] > w[largest]) largest = k;
        }
        t.weights[size_t(t.offset.back()) + largest] += kOne - sum;
    }
    return t;
}

// 255 / a in 16 fractional bits, to undo the premultiplication without a division.
const std::array<uint32_t, 256>& Unpremultiply() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (int a = 1; a < 256; ++a) t[size_t(a)] = uint32_t((255u << 16) / unsigned(a));
        return t;
    }();
    return table;
}

}  // namespace

std::vector<uint32_t> ResamplePixels(const uint32_t* src, int pitch, int sw, int sh, int dw,
                                     int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return {};
    const Taps tx = TapsFor(sw, dw), ty = TapsFor(sh, dh);
    // The source rows resized across first, premultiplied, in 8.8 fixed point, each when a
    // target row first needs it: only the rows under one target row are kept (a window of
    // them, by row number), not the whole picture resized across.
    int window = 1;
    for (int c : ty.count) window = std::max(window, c);
    std::vector<uint16_t> across(size_t(window) * dw * 4);
    // Two channels share a 64-bit word while they are weighed: a channel times the weights of
    // one target sums to at most 0xffff << 14, which leaves the upper half alone.
    std::vector<uint64_t> row(size_t(sw) * 2);
    int made = 0;  // source rows resized across so far
    auto acrossRow = [&](int y) -> const uint16_t* {
        uint16_t* out = &across[size_t(y % window) * dw * 4];
        for (; made <= y; ++made) {
            const uint32_t* s = src + size_t(made) * pitch;
            for (int x = 0; x < sw; ++x) {
                const uint32_t p = s[x], a = p >> 24;
                // c * a / 255, rounded, in 8.8.
                auto pre = [a](uint32_t c) { return uint64_t((c * a * 257 + 128) >> 8); };
                row[size_t(x) * 2] = pre((p >> 16) & 0xff) | pre((p >> 8) & 0xff) << 32;
                row[size_t(x) * 2 + 1] = pre(p & 0xff) | uint64_t(a << 8) << 32;
            }
            uint16_t* to = &across[size_t(made % window) * dw * 4];
            for (int i = 0; i < dw; ++i) {
                uint64_t rg = 0, ba = 0;
                const int* w = &tx.weights[size_t(tx.offset[size_t(i)])];
                const uint64_t* px = &row[size_t(tx.first[size_t(i)]) * 2];
                for (int k = 0, n = tx.count[size_t(i)]; k < n; ++k, px += 2) {
                    rg += uint64_t(w[k]) * px[0];
                    ba += uint64_t(w[k]) * px[1];
                }
                constexpr uint64_t kHalf = kOne >> 1;
                to[size_t(i) * 4 + 0] = uint16_t(((rg & 0xffffffffu) + kHalf) >> kShift);
                to[size_t(i) * 4 + 1] = uint16_t(((rg >> 32) + kHalf) >> kShift);
                to[size_t(i) * 4 + 2] = uint16_t(((ba & 0xffffffffu) + kHalf) >> kShift);
                to[size_t(i) * 4 + 3] = uint16_t(((ba >> 32) + kHalf) >> kShift);
            }
        }
        return out;
    };
    const auto& unpremultiply = Unpremultiply();
    std::vector<uint32_t> result(size_t(dw) * dh);
    std::vector<uint32_t> acc(size_t(dw) * 4);
    for (int j = 0; j < dh; ++j) {
        const int* w = &ty.weights[size_t(ty.offset[size_t(j)])];
        const int taps = ty.count[size_t(j)], first = ty.first[size_t(j)];
        acrossRow(first + taps - 1);  // the rows under this one, made in order
        {
            const uint16_t* px = acrossRow(first);
            const uint32_t w0 = uint32_t(w[0]);
            for (size_t i = 0; i < acc.size(); ++i) acc[i] = w0 * px[i];
        }
        for (int k = 1; k < taps; ++k) {
            const uint16_t* px = acrossRow(first + k);
            const uint32_t wk = uint32_t(w[k]);
            for (size_t i = 0; i < acc.size(); ++i) acc[i] += wk * px[i];
        }
        // Back to bytes (8.8 times the weights' 14 bits), then the colour out of the alpha.
        constexpr int kBack = kShift + 8;
        uint32_t* out = &result[size_t(j) * dw];
        for (int i = 0; i < dw; ++i) {
            const uint32_t* v = &acc[size_t(i) * 4];
            const uint32_t a = std::min<uint32_t>(255, (v[3] + (1u << (kBack - 1))) >> kBack);
            if (a == 0) {
                out[i] = 0;
                continue;
            }
            const uint32_t u = unpremultiply[a];
            auto byte = [u](uint32_t p) {
                const uint32_t c = (p + (1u << (kBack - 1))) >> kBack;
                return std::min<uint32_t>(255, (c * u + 32768) >> 16);
            };
            out[i] = a << 24 | byte(v[0]) << 16 | byte(v[1]) << 8 | byte(v[2]);
        }
    }
    return result;
}

}  // namespace eng
