#include "play/UnavailableLevelText.h"

#include "platform/Log.h"

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The end of the path: whole parts from the last '/' that still fits, else the last characters.
std::string FileTail(std::string_view file) {
    if (file.size() <= kNoticeFileChars) return std::string(file);
    size_t from = file.size() - (kNoticeFileChars - 3);
    if (const size_t slash = file.find('/', from); slash != std::string_view::npos) from = slash;
    while (from < file.size() && IsContinuation(file[from])) ++from;
    return "..." + std::string(file.substr(from));
}

// Breaks every run of more than kNoticeWordChars characters without a space: after its last '/'
// where there is one (a path), else after the last character that fits.
std::string BreakLongRuns(std::string_view text) {
    std::string out;
    size_t run = 0;                    // characters since the last space or break
    size_t slash = std::string::npos;  // in `out`, just after a '/' of this run
    size_t afterSlash = 0;             // characters since that '/'
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            out += c;
            run = 0;
            slash = std::string::npos;
            continue;
        }
        if (!IsContinuation(c)) {
            if (run == kNoticeWordChars) {
                if (slash != std::string::npos) {
                    out.insert(slash, 1, '\n');
                    run = afterSlash;
                } else {
                    out += '\n';
                    run = 0;
                }
                slash = std::string::npos;
            }
            ++run;
            ++afterSlash;
        }
        out += c;
        if (c == '/') {
            slash = out.size();
            afterSlash = 0;
        }
    }
    return out;
}

}  // namespace

std::string UnavailableLevelText(std::string_view file, std::string_view fault) {
    return BreakLongRuns(FileTail(file)) + "\n" +
           BreakLongRuns(eng::Excerpt(fault, kNoticeFaultChars));
}
