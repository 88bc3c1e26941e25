/*
 * Breaks text into lines and positions digits using measurements the caller supplies; nothing is
 * drawn here. FitText wraps through WrapText at a trial size, checks the result with Fits, and
 * repeats this in a binary search when best fit is on. LayOutTabular works separately on a single
 * line. No state is kept between calls, and its runs are views into the caller's line, which must
 * outlive them.
 */
#include "platform/TextLayout.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

// Empty pieces are kept, so there is at least one: "" gives one empty piece, and a trailing
// separator adds one.
std::vector<std::string_view> Split(std::string_view s, char by) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == by) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// Blank lines count towards the height, including one after a final '\n'.
bool Fits(const std::string& wrapped, int px, const TextFitRequest& r, const TextMeasure& m) {
    const std::vector<std::string_view> lines = Split(wrapped, '\n');
    for (std::string_view line : lines)
        if (static_cast<float>(m.width(line, px)) > r.boxWidth) return false;
    return static_cast<float>(m.lineHeight(px)) * static_cast<float>(lines.size()) <= r.boxHeight;
}

}  // namespace

std::string WrapText(std::string_view text, int pixelSize, float width, const TextMeasure& m) {
    std::string out;
    bool firstParagraph = true;
    for (std::string_view paragraph : Split(text, '\n')) {
        if (!firstParagraph) out += '\n';
        firstParagraph = false;
        std::string line;
        for (std::string_view word : Split(paragraph, ' ')) {
            // Drops leading, trailing and repeated spaces, even in text that needs no wrapping.
            if (word.empty()) continue;
            std::string candidate =
                line.empty() ? std::string(word) : line + ' ' + std::string(word);
            // Without the empty check, an overwide first word would put a blank line before
            // itself.
            if (line.empty() || static_cast<float>(m.width(candidate, pixelSize)) <= width) {
                line = std::move(candidate);
                continue;
            }
            out += line + '\n';
            line = std::string(word);
        }
        out += line;
    }
    return out;
}

FittedText FitText(const std::string& text, const TextFitRequest& r, const TextMeasure& m) {
    // A node without an area has nothing to fit into: the text is drawn as it is.
    const bool hasBox = r.boxWidth > 0 && r.boxHeight > 0;
    auto layout = [&](int px) {
        return r.wrap && hasBox ? WrapText(text, px, r.boxWidth, m) : text;
    };
    // At least 1, which also keeps the bounds of the clamp below in order.
    const int top = std::max(1, r.pixelSize);
    if (!r.bestFit || !hasBox) return {layout(top), top};
    // The largest size that fits: a smaller size never needs more room.
    if (std::string at = layout(top); Fits(at, top, r, m)) return {std::move(at), top};
    int lo = std::clamp(r.minPixelSize, 1, top), hi = top - 1;
    while (lo < hi) {
        // Rounds up so that `lo = mid` makes progress: with lo 10 and hi 11, mid is 11, not 10
        // again.
        const int mid = lo + (hi - lo + 1) / 2;
        if (Fits(layout(mid), mid, r, m))
            lo = mid;
        else
            hi = mid - 1;
    }
    // The minimum is used even if the text does not fit at it.
    return {layout(lo), lo};
}

bool HasDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TabularLine LayOutTabular(std::string_view line,
                          const std::function<int(std::string_view)>& advance) {
    static constexpr std::string_view kDigits = "0123456789";
    int digitAdvance[10];
    int cell = 0;
    for (int d = 0; d < 10; ++d)
        cell = std::max(cell, digitAdvance[d] = advance(kDigits.substr(d, 1)));
    TabularLine out;
    size_t i = 0;
    while (i < line.size()) {
        if (const char c = line[i]; c >= '0' && c <= '9') {
            // With a cell of 10 and a digit advance of 6, the pen starts 2 pixels into the cell.
            out.runs.push_back({line.substr(i, 1), out.width + (cell - digitAdvance[c - '0']) / 2});
            out.width += cell;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && !(line[end] >= '0' && line[end] <= '9')) ++end;
        const std::string_view piece = line.substr(i, end - i);
        out.runs.push_back({piece, out.width});
        out.width += advance(piece);
        i = end;
    }
    return out;
}

}  // namespace eng
