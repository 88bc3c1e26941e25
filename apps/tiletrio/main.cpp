// The game. Until the window host exists this runs the engine headless for a moment and says so.
#include <cstdio>

#include "platform/Engine.h"

int main() {
    eng::Engine engine;
    for (int i = 0; i < 60; ++i) engine.Tick(1.0 / 60);
    std::printf("TileTrio: the window is not built yet; ran the engine headless for %lld frames.\n",
                static_cast<long long>(engine.time.frameCount));
    return 0;
}
