#pragma once
// Small helpers shared by the engine tests.
#include "platform/Engine.h"

namespace testutil {

// Runs frames of 1/60 s until `seconds` of game time have passed.
inline void RunFor(eng::Engine& e, double seconds, double dt = 1.0 / 60) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) e.Tick(dt);
}

}  // namespace testutil
