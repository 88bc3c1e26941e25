/*
 * Paints rectangles, lines and small text into an RGB raster in memory and writes it out as a PNG
 * with zlib's help. Pixels are changed in Shade alone: Fill is Shade at full strength, and Line
 * and Text are built from Fill, so its clipping covers them all. The raster holds its rows from
 * top to bottom, three bytes per pixel without padding, and SavePng copies whole rows on that
 * basis.
 */
#include "Canvas.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>

namespace levels {

namespace {

// 3x5 glyphs, one row per 3-bit number, top row first.
const std::map<char, std::array<uint8_t, 5>>& Glyphs() {
    // Built on the first call and shared afterwards. Letters are present in upper case only, so
    // callers have to convert first.
    static const std::map<char, std::array<uint8_t, 5>> g = {
        {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}},
        {'3', {7, 1, 7, 1, 7}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}},
        {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}}, {'8', {7, 5, 7, 5, 7}},
        {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}},
        {'%', {5, 1, 2, 4, 5}}, {':', {0, 2, 0, 2, 0}}, {'(', {1, 2, 2, 2, 1}},
        {')', {4, 2, 2, 2, 4}}, {' ', {0, 0, 0, 0, 0}}, {'A', {2, 5, 7, 5, 5}},
        {'B', {6, 5, 6, 5, 6}}, {'C', {7, 4, 4, 4, 7}}, {'D', {6, 5, 5, 5, 6}},
        {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {7, 4, 5, 5, 7}},
        {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 7}},
        {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}},
        {'N', {6, 5, 5, 5, 5}}, {'O', {7, 5, 5, 5, 7}}, {'P', {7, 5, 7, 4, 4}},
        {'Q', {7, 5, 5, 7, 1}}, {'R', {7, 5, 6, 5, 5}}, {'S', {7, 4, 7, 1, 7}},
        {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
        {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}},
        {'Z', {7, 1, 2, 4, 7}},
    };
    return g;
}

// Appends one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data. type must have at least four characters, since exactly four are
// read.
void Chunk(std::string& out, const char* type, const std::string& data) {
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
    };
    be32(static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    be32(static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

Canvas::Canvas(int width, int height, Rgb bg) : w_(width), h_(height) {
    // Widened before multiplying, so a large canvas does not overflow int.
    rgb_.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 3);
    Fill(0, 0, w_, h_, bg);
}

void Canvas::Fill(int x0, int y0, int x1, int y1, Rgb c) {
    Shade(x0, y0, x1, y1, c, 1);
}

// x1 and y1 are exclusive. The rectangle is cut to the canvas, and an empty or reversed one draws
// nothing. a is expected within 0 to 1; beyond that the blend can leave the range of a byte.
void Canvas::Shade(int x0, int y0, int x1, int y1, Rgb c, float a) {
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(w_, x1), y1 = std::min(h_, y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* p =
                &rgb_[(static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) *
                      3];
            const uint8_t src[3] = {c.r, c.g, c.b};
            // Blends each channel and rounds: 100 under 200 with a = 0.25 gives 75 + 50 = 125.
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(std::lround(p[k] * (1 - a) + src[k] * a));
        }
}

void Canvas::Line(int x0, int y0, int x1, int y1, Rgb c) {
    // One step per pixel of the longer axis; the minimum of 1 avoids a division by zero when both
    // ends coincide. From (0, 0) to (4, 2) there are 4 steps, with y at 0, 0, 1, 1, 2.
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i) {
        const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
        // Each point is a 2x2 square, so the line reaches one pixel further right and down than
        // its end.
        Fill(x, y, x + 2, y + 2, c);
    }
}

void Canvas::Text(int x, int y, const std::string& text, int size, Rgb c) {
    for (char ch : text) {
        // toupper needs a value in the range of unsigned char; a plain negative char would be
        // undefined.
        const auto it =
            Glyphs().find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        if (it != Glyphs().end())
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (it->second[static_cast<size_t>(row)] & (4 >> col))
                        Fill(x + col * size, y + row * size, x + (col + 1) * size,
                             y + (row + 1) * size, c);
        // Three columns plus one of spacing, 8 pixels at size 2. A character without a glyph
        // advances too and leaves a gap.
        x += 4 * size;
    }
}

bool Canvas::SavePng(const std::string& path) const {
    std::string raw;
    raw.reserve(rgb_.size() + static_cast<size_t>(h_));
    for (int y = 0; y < h_; ++y) {
        // PNG wants a filter byte in front of every row.
        raw.push_back(0);  // no filter
        raw.append(reinterpret_cast<const char*>(
                       &rgb_[static_cast<size_t>(y) * static_cast<size_t>(w_) * 3]),
                   static_cast<size_t>(w_) * 3);
    }
    // packedSize goes in as the capacity for the worst case and comes back as the length really
    // used, hence the resize below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  9) != Z_OK)
        return false;
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    for (uint32_t v : {static_cast<uint32_t>(w_), static_cast<uint32_t>(h_)})
        for (int s = 24; s >= 0; s -= 8) header.push_back(static_cast<char>((v >> s) & 0xFF));
    // The explicit length keeps the zero bytes, at which a plain literal would be cut off.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first so that the file is closed even after a short write; its result also
    // reports data that could not be flushed. A failure can leave a partial file behind.
    return std::fclose(f) == 0 && ok;
}

}  // namespace levels
