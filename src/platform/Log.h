#pragma once
// The engine log. A global switch turns the game's diagnostic lines off (the start scene does);
// a sink can observe every line even while the switch is off (the headless driver keeps a copy).
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

class Log {
  public:
    static void SetEnabled(bool on);
    static bool Enabled();
    // Writes one line to stderr when enabled; the sink, when set, sees it either way.
    static void Write(std::string_view line);
    static void SetSink(std::function<void(std::string_view)> sink);
    // A line for the person running the game (a refused level file, a store moved aside):
    // written to stderr even while the switch is off, and seen by the sink like any line.
    static void Report(std::string_view line);
};

// Outside input quoted in a message, cut to at most `limit` bytes (at a character boundary) with
// "..." after a cut: a message never repeats an unbounded text.
std::string Excerpt(std::string_view text, size_t limit = 80);

// Builds a line from any streamable parts: LogLine("Level: ", 3).
template <class... Parts>
void LogLine(const Parts&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    Log::Write(s.str());
}

template <class... Parts>
void ReportLine(const Parts&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    Log::Report(s.str());
}

}  // namespace eng
