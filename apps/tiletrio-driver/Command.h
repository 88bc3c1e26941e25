#pragma once
// One line of the driver protocol, parsed: the command and its checked arguments, or the reason
// the line is refused. Pure: no engine, so the grammar can be tested on its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

struct DriverCommand {
    enum class Kind {
        None,  // blank line or comment
        Set,
        Start,
        Wait,
        Frames,
        Tap,
        Press,
        Release,
        Move,
        Touch,
        Ads,
        Store,
        Clock,
        Back,
        Size,
        State,
        Crash,  // count: the store steps before the process is killed
        Quit
    };
    Kind kind = Kind::None;
    std::string name;   // set: key; start: scene ("" = the start scene); pointer: path or tile name
    bool tile = false;  // pointer: `tile NAME` instead of a path
    std::variant<int, std::string> value = 0;  // set
    double seconds = 0;                        // wait
    int64_t count = 0;                         // frames; clock: seconds to shift
    bool on = false;                           // touch
    std::string mode;                          // ads: fill|nofill|fail; store: ok|fail
    int width = 0, height = 0;                 // size: the virtual screen in pixels
};

struct ParsedLine {
    DriverCommand command;
    std::string error;  // non-empty: the line is refused, `command` is meaningless
    bool ok() const { return error.empty(); }
};

// What one command may do: `wait` and `frames` step at most a simulated day, `clock` moves the
// wall clock forward by at most a century. Larger values are refused, never wrapped or cut.
inline constexpr double kMaxStepSeconds = 86400;
inline constexpr int64_t kMaxClockShiftSeconds = int64_t{100} * 365 * 86400;

ParsedLine ParseDriverLine(std::string_view line);
// The refusal of a `wait` or `frames` longer than kMaxStepSeconds.
std::string TooLong(std::string_view verb);

// Strict number readers shared with the option parser: the whole text must be the number.
bool ParseInt32(std::string_view text, int& out);
bool ParseInt64(std::string_view text, int64_t& out);
bool ParseUInt64(std::string_view text, uint64_t& out);
bool ParseFiniteDouble(std::string_view text, double& out);
// A screen size "WxH" in pixels, each side 1..kMaxScreenSide.
inline constexpr int kMaxScreenSide = 8192;
bool ParseScreenSize(std::string_view text, int& width, int& height);
