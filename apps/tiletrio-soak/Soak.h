#pragma once
// The soak: seeded random actions through the headless driver, the way a restless player would
// act (tiles, every button on screen, the stand-in adverts and purchase dialogs, waits, the clock,
// the plugin's answers, Escape), with the game's invariants checked after every step. The buttons
// are found in each snapshot, so that every scene, popup and menu the game has is covered as it
// grows; most taps go to what a finger can reach (nothing covers it), a few to the rest.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct SoakOptions {
    uint64_t seed = 1;
    int64_t actions = 1000;
    std::optional<std::filesystem::path> levelsDir;
    std::string scene;  // "" = the start scene when the game has one, else Play
    // Adverts and purchases show the window's stand-in dialogs (false: they answer at once).
    bool standIns = true;
};

struct SoakResult {
    int64_t actions = 0;  // actions run
    int64_t refused = 0;  // actions the driver answered with an error (a target that moved)
    int64_t scenes = 0;   // scene changes seen
    int64_t wins = 0, losses = 0;
    int64_t standIns = 0;  // stand-in adverts and purchase dialogs shown
    // Snapshots of the play scene taken while a popup covered the board (its star score held).
    int64_t coveredChecks = 0;
    double simulatedSeconds = 0;
    std::vector<std::string> scenesSeen;
    // Per scene, the distinct button paths on screen and those tapped.
    std::map<std::string, std::set<std::string>> buttonsSeen, buttonsTapped;
    std::string failure;                    // empty: every invariant held
    std::vector<std::string> lastCommands;  // the commands before a failure
    bool ok() const { return failure.empty(); }
};

SoakResult RunSoak(const SoakOptions& options);
