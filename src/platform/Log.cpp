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
