// The spin wheel's weighted draw.
#include "rules/RandomPercentage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/Random.h"

namespace {

using rules::RandomExtension::RandomPercentage;

TEST(RandomPercentage, BoundariesOfTheDraw) {
    struct Case {
        std::vector<float> weights;
        float unit;
        int expected;
    };
    const Case cases[] = {
        {{100}, 0.0f, 0},                       // {100}: always 0
        {{100}, 1.0f, 0},      {{0}, 0.0f, 0},  // {0}: 1 except for a draw of exactly 0
        {{0}, 0.001f, 1},      {{0}, 1.0f, 1},      {{30}, 0.29f, 0},  // 30 percent
        {{30}, 0.31f, 1},      {{10, 30}, 0.0f, 1},                    // the first weight yields 1
        {{10, 30}, 0.25f, 1},   // v = 10 lies on the boundary: the earlier weight
        {{10, 30}, 0.26f, 2},   //
        {{10, 30}, 1.0f, 2},    // the far end belongs to the last weight
        {{0, 0, 5}, 0.0f, 1},   // zero weights still own the point 0
        {{0, 0, 5}, 0.01f, 3},  //
        {{}, 0.5f, 0},          // nothing to draw from
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomPercentage(c.weights, c.unit), c.expected)
            << "weights of size " << c.weights.size() << ", unit " << c.unit;
}

// With the wheel's weights (seven of 10 and one of 30) the eighth comes out about 30 % of the
// time and each other about 10 %, over a fixed seed.
TEST(RandomPercentage, EightWeightsFollowTheirShares) {
    const std::array<float, 8> weights{10, 10, 10, 10, 10, 10, 10, 30};
    std::array<int, 9> counts{};
    eng::Random::Seed(12345);
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) ++counts.at(RandomPercentage(weights, eng::Random::Value()));
    EXPECT_EQ(counts[0], 0);
    for (int k = 1; k <= 7; ++k) EXPECT_NEAR(counts[k] / double(kDraws), 0.10, 0.01) << k;
    EXPECT_NEAR(counts[8] / double(kDraws), 0.30, 0.01);
}

}  // namespace
