#pragma once
// The one source of randomness. The game seeds it from the clock; tests and the driver pass a seed.
// Each thread has its own sequence (seed it on the thread that draws).
#include <cstdint>

namespace eng {

class Random {
  public:
    static void Seed(uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    // empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
    static uint64_t NextU64();
};

}  // namespace eng
