#pragma once
// The soak: seeded random actions through the headless driver, the way a restless player would
// act (tiles, every tappable button on screen, waits, the clock, the plugin's answers, Escape),
// with the game's invariants checked after every step. The buttons are found in each snapshot,
// so that every scene, popup and menu the game has is covered as it grows.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SoakOptions {
    uint64_t seed = 1;
    int64_t actions = 1000;
    std::optional<std::filesystem::path> levelsDir;
    std::string scene;  // "" = the start scene when the game has one, else Play
};

struct SoakResult {
    int64_t actions = 0;  // actions run
    int64_t refused = 0;  // actions the driver answered with an error (a target that moved)
    int64_t scenes = 0;   // scene changes seen
    int64_t wins = 0, losses = 0;
    double simulatedSeconds = 0;
    std::vector<std::string> scenesSeen;
    std::vector<std::string> buttonsTapped;  // distinct button paths
    std::string failure;                     // empty: every invariant held
    std::vector<std::string> lastCommands;   // the commands before a failure
    bool ok() const { return failure.empty(); }
};

SoakResult RunSoak(const SoakOptions& options);
