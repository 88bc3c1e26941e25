/*
 * Plays a level through a Driver built afresh for each call, by feeding it protocol lines and
 * reading back the JSON it writes. Dealing and replaying share the same options and start lines,
 * so tile names taken from a deal can be tapped in a replay given the same level, seed and levels
 * folder. Failures the driver reports come back as text in the result.
 */
#include "DriverSession.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "Driver.h"

namespace levels {

namespace {

using nlohmann::json;

DriverOptions Options(uint64_t seed, const std::optional<std::filesystem::path>& levelsDir) {
    DriverOptions o;
    o.seed = seed;
    o.levelsDir = levelsDir;
    return o;
}

// Runs lines; returns the last JSON line written (a snapshot or an error), or null.
json Run(Driver& d, const std::vector<std::string>& lines) {
    // Only the last non-empty line is kept, so a caller that wants a snapshot must put "state"
    // last. The driver keeps its game between calls; the buffer is new each time.
    std::ostringstream out;
    for (const std::string& l : lines) d.Execute(l, out);
    std::istringstream in(out.str());
    json last;
    // With exceptions off, a line that is not JSON parses to a discarded value, which fails
    // is_object() just as null does.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) last = json::parse(line, nullptr, false);
    return last;
}

}  // namespace

std::vector<std::string> StartLines(int level) {
    // The wait runs before anyone reads the state; no snapshot is requested here, so callers add
    // "state" themselves.
    return {"set tut_1 1",
            "set tut_2 1",
            "set tut_3 1",
            "set tut_4 1",
            "set TUT_NEXTLEVEL_LEVEL1 1",
            "set TUT_TOUCHSPIN_LEVEL5 1",
            "set CURR_LEVEL " + std::to_string(level),
            "start Play",
            "wait 2"};
}

DriverDeal DealOnDriver(int level, uint64_t seed,
                        const std::optional<std::filesystem::path>& levelsDir) {
    DriverDeal deal;
    Driver driver(Options(seed, levelsDir));
    std::vector<std::string> lines = StartLines(level);
    lines.push_back("state");
    const json s = Run(driver, lines);
    if (!s.is_object() || s.contains("error")) {
        deal.error = s.is_object() ? s["error"].get<std::string>() : "the driver gave no state";
        return deal;
    }
    if (s["gameState"] != "PLAYING") {
        deal.error = "level " + std::to_string(level) + " did not start (state " +
                     s["gameState"].get<std::string>() + ")";
        return deal;
    }
    for (const json& t : s["board"])
        deal.tiles.push_back({t["name"], t["floor"], t["x"], t["y"], t["item"]});
    return deal;
}

ReplayResult ReplayOnDriver(int level, uint64_t seed,
                            const std::optional<std::filesystem::path>& levelsDir,
                            const std::vector<std::string>& taps) {
    ReplayResult r;
    Driver driver(Options(seed, levelsDir));
    Run(driver, StartLines(level));
    for (size_t i = 0; i < taps.size(); ++i) {
        // Read afresh before each tap, since earlier taps change which tiles are open. A name not
        // on the board leaves tappable false and ends the replay too.
        const json before = Run(driver, {"state"});
        bool tappable = false;
        for (const json& t : before["board"])
            if (t["name"] == taps[i]) tappable = t["touchable"] && t["state"] == "FLOOR";
        if (!tappable) {
            r.detail = "tap " + std::to_string(i + 1) + ": tile " + taps[i] + " cannot be tapped";
            return r;
        }
        const json after = Run(driver, {"tap tile " + taps[i], "wait 0.5", "state"});
        if (after.contains("error")) {
            r.detail = "tap " + std::to_string(i + 1) + ": " + after["error"].get<std::string>();
            return r;
        }
        // Checked after every tap so that the detail names the losing one: i = 2 reports tap 3.
        if (after["gameState"] == "LOSE") {
            r.detail = "lost after tap " + std::to_string(i + 1);
            return r;
        }
    }
    // One more second before the verdict; anything but WIN counts as not won, also when taps is
    // empty.
    const json end = Run(driver, {"wait 1", "state"});
    r.won = end["gameState"] == "WIN";
    if (!r.won) r.detail = "the game ended in state " + end["gameState"].get<std::string>();
    return r;
}

}  // namespace levels
