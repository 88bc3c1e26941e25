#pragma once
// Fitting a label into its box: lines break at word boundaries inside the box's width (and at
// '\n'), and with best fit the size shrinks, from the label's own size down to its minimum, to
// the largest size at which every line fits the width and all lines fit the height. A single
// word wider than the box stays whole on its own line. Pixel sizes are whole numbers, as fonts
// are opened at them; the measure comes from the font in use. A box without an area (a node of
// size zero) fits nothing: its text is left as it is.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TextMeasure {
    std::function<int(std::string_view text, int pixelSize)> width;  // of one line, in pixels
    std::function<int(int pixelSize)> lineHeight;                    // line advance, in pixels
};

struct TextFitRequest {
    int pixelSize = 0;
    int minPixelSize = 0;  // used with bestFit
    bool wrap = true;
    bool bestFit = false;
    bool tabularDigits = false;         // the measure sets digits in cells (below)
    float boxWidth = 0, boxHeight = 0;  // pixels
};

struct FittedText {
    std::string text;  // the lines joined by '\n'
    int pixelSize = 0;
};

// The text broken into lines no wider than `width` where word boundaries allow.
std::string WrapText(std::string_view text, int pixelSize, float width, const TextMeasure& m);

FittedText FitText(const std::string& text, const TextFitRequest& request, const TextMeasure& m);

// Tabular figures, for counters and timers: every digit stands in a cell as wide as the widest
// digit, centred in it, so "1111" is as wide as "1854" and a count that rolls keeps its width
// instead of jittering. What lies between digits keeps its own spacing. The font's proportional
// digits are laid out this way one piece at a time.
struct TextRun {
    std::string_view text;  // a single digit, or a piece without digits
    int x = 0;              // where the piece's pen starts, in pixels from the line's start
};
struct TabularLine {
    std::vector<TextRun> runs;
    int width = 0;  // the line's advance
};
// `advance` gives the advance of a piece in pixels; the digit cell is the widest of '0'..'9'.
TabularLine LayOutTabular(std::string_view line,
                          const std::function<int(std::string_view)>& advance);
bool HasDigit(std::string_view text);

}  // namespace eng
