// The star score over simulated frames at 60 per second.
#include "rules/StarScore.h"

#include <gtest/gtest.h>

namespace {

using rules::AddMatchScore;
using rules::AdvanceStarScore;
using rules::StarScoreConfig;
using rules::StarScoreState;

constexpr float kFrame = 1.0f / 60;

// Frames until the next star is lost (or -1 within the limit).
int FramesToNextStarLoss(StarScoreState& s, const StarScoreConfig& c, int limit = 60 * 200) {
    for (int f = 1; f <= limit; ++f)
        if (AdvanceStarScore(s, c, kFrame)) return f;
    return -1;
}

TEST(StarScore, DrainsAfterTheGraceAndLosesStarsAtTheThresholds) {
    StarScoreConfig c;
    StarScoreState s;
    for (int f = 0; f < 294; ++f) AdvanceStarScore(s, c, kFrame);  // 4.9 s of grace
    EXPECT_FLOAT_EQ(s.score, 100.0f);
    for (int f = 0; f < 6; ++f) AdvanceStarScore(s, c, kFrame);

    // The third star goes when the score reaches 74.0 (74.5 still rounds up to 75): 26 s.
    const int frames = FramesToNextStarLoss(s, c);
    EXPECT_NEAR(frames * kFrame, 26.0f, 2 * kFrame);
    EXPECT_EQ(s.currStar, 2);
    EXPECT_NEAR(s.score, 74.0f, 0.05f);
    FramesToNextStarLoss(s, c);
    EXPECT_EQ(s.currStar, 1);
    FramesToNextStarLoss(s, c);
    EXPECT_EQ(s.currStar, 0);

    // Drained to zero: the score is dead, matches add nothing, no star below zero.
    EXPECT_EQ(FramesToNextStarLoss(s, c), -1);
    EXPECT_FLOAT_EQ(s.score, 0.0f);
    EXPECT_FALSE(s.isCountDownTime);
    EXPECT_FALSE(AddMatchScore(s, c));
    EXPECT_FLOAT_EQ(s.score, 0.0f);
    EXPECT_EQ(s.currStar, 0);
}

TEST(StarScore, MatchesRefillUpToTheLostThreshold) {
    struct Case {
        int currStar;
        float score;
        float expected;
    };
    const Case cases[] = {
        {2, 73.0f, 74.99f},  // stops just below the lost star's threshold
        {3, 98.0f, 100.0f},  // capped at full
        {2, 60.0f, 63.0f},
        {1, 49.0f, 49.99f},
    };
    for (const Case& k : cases) {
        StarScoreConfig c;
        StarScoreState s;
        s.currStar = k.currStar;
        s.score = k.score;
        s.countDownTimeA = 4.0f;
        EXPECT_TRUE(AddMatchScore(s, c));
        EXPECT_FLOAT_EQ(s.score, k.expected) << k.score;
        EXPECT_FLOAT_EQ(s.countDownTimeA, 0.0f);
    }
}

}  // namespace
