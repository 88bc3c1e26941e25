#pragma once
// The game's command line.
#include <optional>
#include <string>
#include <vector>

struct GameArgs {
    std::optional<int> level;                // --level N: play this level instead of the stored one
    std::optional<std::string> dataDir;      // --data-dir DIR
    std::optional<std::string> levelsDir;    // --levels DIR: level files from another folder
    std::optional<unsigned long long> seed;  // --seed N
    std::optional<std::string> screenshot;   // --screenshot FILE (with --at SECONDS)
    double at = 0;
    bool exitAfterFirstFrame = false;
    bool log = false;
    int width = 540, height = 960;  // --size WxH
    // --scene NAME: start in another scene (development, demos); empty: the start scene, or
    // "Play" with --level or --popup.
    std::string scene;
    // --tap PATH@SECONDS (repeatable): a tap on the active object named by PATH (as the driver
    // names it) at that moment, to picture a popup or to bring a window to a screen to measure.
    struct Tap {
        std::string path;
        double at = 0;
    };
    std::vector<Tap> taps;
    // --popup NAME: opens a play-scene popup as soon as play begins (screenshots, layout work).
    std::optional<std::string> popup;
    bool help = false;
};

// Parses argv[1..]; on a bad argument (or a --levels folder that does not exist) returns nullopt
// and puts the reason in `error`.
std::optional<GameArgs> ParseGameArgs(const std::vector<std::string>& args, std::string& error);
extern const char* const kGameUsage;
