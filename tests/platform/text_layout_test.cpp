// Fitting a label into its box: where lines break, and which size best fit settles on. The
// measure is a fixed-width font: every character is half the size wide, a line 1.2 sizes tall.
#include "platform/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

eng::TextMeasure FixedWidth() {
    eng::TextMeasure m;
    m.width = [](std::string_view text, int px) { return static_cast<int>(text.size()) * px / 2; };
    m.lineHeight = [](int px) { return px * 6 / 5; };
    return m;
}

TEST(TextLayout, LinesBreakAtWordBoundariesInsideTheWidth) {
    struct Case {
        const char* text;
        float width;
        const char* expected;
    };
    // At 10 px a character is 5 px wide: 100 px hold 20 characters.
    const Case cases[] = {
        {"Stop the arrow to multiply your coins!", 100, "Stop the arrow to\nmultiply your coins!"},
        {"short", 100, "short"},
        {"a veryveryveryveryverylongword b", 100, "a\nveryveryveryveryverylongword\nb"},
        {"kept\nbreaks and words", 60, "kept\nbreaks and\nwords"},
        {"two  spaces", 100, "two spaces"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::WrapText(c.text, 10, c.width, FixedWidth()), c.expected) << c.text;
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFitsDownToTheMinimum) {
    struct Case {
        const char* name;
        const char* text;
        eng::TextFitRequest request;
        int size;
        const char* lines;
    };
    auto req = [](int px, int min, bool wrap, bool fit, float w, float h) {
        eng::TextFitRequest r;
        r.pixelSize = px;
        r.minPixelSize = min;
        r.wrap = wrap;
        r.bestFit = fit;
        r.boxWidth = w;
        r.boxHeight = h;
        return r;
    };
    const Case cases[] = {
        {"fits at its own size", "Level: 3", req(40, 10, true, true, 400, 100), 40, "Level: 3"},
        // 16 characters at 25 px are 200 px wide; one line up to 33 px fits 40 px.
        {"one line, shrunk to the width", "Level Complete!!", req(60, 10, false, true, 200, 40), 25,
         "Level Complete!!"},
        // Two lines of at most 8 characters: 4·px <= 100 wide and 2.4·px <= 100 tall.
        {"wrapped, shrunk to the height", "Continue playing", req(60, 10, true, true, 100, 100), 25,
         "Continue\nplaying"},
        {"never below the minimum", "Continue playing", req(60, 40, true, true, 100, 100), 40,
         "Continue\nplaying"},
        {"without best fit the size stays", "Continue playing", req(60, 10, true, false, 100, 50),
         60, "Continue\nplaying"},
        {"a node without an area is left alone", "a b c", req(30, 10, true, true, 0, 0), 30,
         "a b c"},
    };
    for (const Case& c : cases) {
        const eng::FittedText f = eng::FitText(c.text, c.request, FixedWidth());
        EXPECT_EQ(f.pixelSize, c.size) << c.name;
        EXPECT_EQ(f.text, c.lines) << c.name;
    }
}

// A proportional font: '1' is narrow, '0' the widest digit, ':' and ' ' narrow.
int Proportional(std::string_view piece) {
    int w = 0;
    for (char c : piece) w += c == '1' ? 4 : c == '0' ? 12 : c >= '2' && c <= '9' ? 10 : 5;
    return w;
}

TEST(TextLayout, TabularDigitsEachTakeTheWidestDigitsCell) {
    struct Case {
        const char* line;
        int width;
        std::vector<std::pair<std::string, int>> runs;  // text and pen position
    };
    const Case cases[] = {
        // Cells of 12 px; '1' (4 px) stands 4 px into its cell, the others (10 px) 1 px.
        {"1854", 48, {{"1", 4}, {"8", 13}, {"5", 25}, {"4", 37}}},
        {"1111", 48, {{"1", 4}, {"1", 16}, {"1", 28}, {"1", 40}}},
        {"0", 12, {{"0", 0}}},
        // What lies between digits keeps its own advance.
        {"23:05", 53, {{"2", 1}, {"3", 13}, {":", 24}, {"0", 29}, {"5", 42}}},
        {"x 12/15", 63, {{"x ", 0}, {"1", 14}, {"2", 23}, {"/", 34}, {"1", 43}, {"5", 52}}},
        {"Free", 20, {{"Free", 0}}},
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        const eng::TabularLine line = eng::LayOutTabular(c.line, Proportional);
        EXPECT_EQ(line.width, c.width) << c.line;
        std::vector<std::pair<std::string, int>> runs;
        for (const eng::TextRun& r : line.runs) runs.emplace_back(std::string(r.text), r.x);
        EXPECT_EQ(runs, c.runs) << c.line;
    }
}

TEST(TextLayout, ARollingCountKeepsItsWidth) {
    const int width = eng::LayOutTabular("1000", Proportional).width;
    for (int n = 1000; n <= 9999; n += 37)
        ASSERT_EQ(eng::LayOutTabular(std::to_string(n), Proportional).width, width) << n;
}

}  // namespace
