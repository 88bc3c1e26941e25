// tiletrio-levels: designs, checks, measures, solves and draws the game's levels.
#include <cstdio>
#include <exception>

#include "LevelTool.h"

int main(int argc, char** argv) {
    try {
        return levels::RunLevelTool(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tiletrio-levels: %s\n", e.what());
        return 1;
    }
}
