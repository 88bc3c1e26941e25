// tiletrio-driver: the game without a window, driven by commands on standard input.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "Driver.h"
#include "DriverOptions.h"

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
    try {
        Driver driver(parsed.options);
        std::string line;
        while (std::getline(std::cin, line))
            if (!driver.Execute(line, std::cout)) break;
    } catch (const std::exception& e) {
        // The saved state cannot be reached: say so in the protocol's own form and stop.
        std::cout << nlohmann::json{{"error", e.what()}}.dump() << std::endl;
        return 1;
    }
    return 0;
}
