#include "platform/Random.h"

namespace eng {
namespace {
// xoshiro256** seeded through splitmix64: small, fast, good statistics, same on every platform.
// One sequence per thread: the game draws on one thread, the level tools deal on several.
thread_local uint64_t g_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    for (auto& s : g_state) s = SplitMix(seed);
}

uint64_t Random::NextU64() {
    const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    const uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the draw exactly uniform.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = NextU64();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace eng
