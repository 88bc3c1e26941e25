#pragma once
// A small RGB picture for the level previews and the curve chart: filled rectangles, lines,
// digits and a few letters in a 3x5 pixel font, saved as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace levels {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

class Canvas {
  public:
    Canvas(int width, int height, Rgb background);
    int width() const { return w_; }
    int height() const { return h_; }
    void Fill(int x0, int y0, int x1, int y1, Rgb c);  // max exclusive, clipped
    // Blends `c` over the rectangle with opacity a (0..1).
    void Shade(int x0, int y0, int x1, int y1, Rgb c, float a);
    void Line(int x0, int y0, int x1, int y1, Rgb c);
    // Text in the 3x5 font scaled by `size`: digits, A-Z and . % - : ( ) and space.
    void Text(int x, int y, const std::string& text, int size, Rgb c);
    // Writes the PNG; false when the file cannot be written.
    bool SavePng(const std::string& path) const;

  private:
    int w_, h_;
    std::vector<uint8_t> rgb_;
};

}  // namespace levels
