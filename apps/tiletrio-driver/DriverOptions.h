#pragma once
// The driver's command line: --data-dir DIR, --levels DIR, --seed N, --fps N, --size WxH (each
// also as --name=value).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct DriverOptions {
    std::optional<std::filesystem::path> dataDir;  // default: a fresh temporary directory
    std::optional<std::filesystem::path> levelsDir;
    uint64_t seed = 1;  // a fixed default: two runs of one script agree unless asked otherwise
    double fps = 60;
    int width = 540, height = 960;  // the virtual screen, in pixels
    // Adverts and purchases show the window's stand-in dialogs, which wait for their buttons or
    // Escape, in place of answering on the next frame. For programs built on the driver (the
    // soak); the command line keeps the protocol's stand-in that shows nothing.
    bool standIns = false;
};

struct ParsedOptions {
    DriverOptions options;
    // Non-empty: refused (unknown option, missing or malformed value, no such --levels directory).
    std::string error;
    bool help = false;
    bool ok() const { return error.empty(); }
};

ParsedOptions ParseDriverOptions(int argc, const char* const* argv);

extern const char* const kDriverUsage;
