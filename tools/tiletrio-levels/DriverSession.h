#pragma once
// The real game through the headless driver's protocol: the deal that `tiletrio-driver --seed S`
// gets for a level with the tutorials done, and a replay of a tap sequence on that same deal.
// The replay only speaks the protocol (taps by tile name, waits, snapshots), so it checks a
// solver's answer without trusting any of the search code.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace levels {

struct DriverTile {
    std::string name;
    int floor = 0, x = 0, y = 0, item = 0;
};

struct DriverDeal {
    std::vector<DriverTile> tiles;  // as the driver lists the board
    std::string error;
};

// The protocol lines that start level `level` with every tutorial done.
std::vector<std::string> StartLines(int level);

DriverDeal DealOnDriver(int level, uint64_t seed,
                        const std::optional<std::filesystem::path>& levelsDir);

struct ReplayResult {
    bool won = false;
    std::string detail;  // why not, when not
};

// Taps the tiles in order, waiting for each to land, and reports whether the level was won.
ReplayResult ReplayOnDriver(int level, uint64_t seed,
                            const std::optional<std::filesystem::path>& levelsDir,
                            const std::vector<std::string>& taps);

}  // namespace levels
