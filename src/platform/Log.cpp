/*
 * Hands each line to the sink first, if one is set, and then to stderr, where the switch holds
 * back only what comes through Write.
 */
#include "platform/Log.h"

#include <cstdio>

namespace eng {
namespace {
bool g_enabled = true;
std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}
}  // namespace

std::string Excerpt(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // A UTF-8 continuation byte at the cut means a character would be split, so the cut backs up
    // to its lead byte: "abé" (4 bytes) with limit 3 gives "ab...". The dots come on top of the
    // limit.
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

void Log::SetEnabled(bool on) {
    g_enabled = on;
}
bool Log::Enabled() {
    return g_enabled;
}
void Log::SetSink(std::function<void(std::string_view)> sink) {
    Sink() = std::move(sink);
}

void Log::Write(std::string_view line) {
    if (Sink()) Sink()(line);
    if (g_enabled) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::Report(std::string_view line) {
    if (Sink()) Sink()(line);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace eng
