// tiletrio-driver: the game without a window, driven by commands on standard input.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "Driver.h"
#include "DriverOptions.h"
#include "StopSignals.h"

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseDriverOptions(argc, argv);
    if (parsed.help) {
        std::puts(kDriverUsage);
        return 0;
    }
    if (!parsed.ok()) {
        std::fprintf(stderr, "tiletrio-driver: %s\n%s\n", parsed.error.c_str(), kDriverUsage);
        return 2;
    }
    InstallStopSignals();
    StopAwareOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    try {
        Driver driver(parsed.options);
        StopAwareLineReader input(STDIN_FILENO);
        while (const auto line = input.Next()) {
            if (*line == StopAwareLineReader::kOverlongLine) {
                out << nlohmann::json{{"error",
                                       "a line longer than " +
                                           std::to_string(StopAwareLineReader::kMaxLineBytes) +
                                           " bytes was dropped"}}
                           .dump()
                    << std::endl;
                continue;
            }
            if (!driver.Execute(*line, out)) break;
            if (!out) break;  // nobody reads the answers any more, or a stop signal came
        }
    } catch (const std::exception& e) {
        // The saved state cannot be reached: say so in the protocol's own form and stop.
        out << nlohmann::json{{"error", e.what()}}.dump() << std::endl;
        EndByStopSignal();
        return 1;
    }
    // The driver is gone (its temporary directory with it); a signal that stopped it ends us.
    EndByStopSignal();
    return 0;
}
