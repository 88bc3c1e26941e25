#pragma once
// Frame time of the engine. Game time (`time`, `deltaTime`) follows the time scale; unscaled and
// real time do not. Headless runs step fixed frames, so every value here is deterministic there.
#include <cstdint>

namespace eng {

struct Time {
    double time = 0;                  // scaled game time since start
    double unscaledTime = 0;          // game time ignoring the time scale
    double realtimeSinceStartup = 0;  // wall time since start, never clamped or paused
    float deltaTime = 0;              // scaled time of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    int targetFrameRate = 60;
    // A frame longer than this (e.g. after the app comes back from the background) is clamped
    // for game time so that motions do not jump.
    float maximumDeltaTime = 1.0f / 15.0f;
};

}  // namespace eng
