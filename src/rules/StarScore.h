#pragma once
// The star score of one play: a score of 0..100 that starts full, drains one point a second
// after a grace period without a match, and climbs three points with every match; thresholds
// on it mark the stars, and a star once lost stays lost.
#include <vector>

namespace rules {

struct StarScoreConfig {
    float timeA = 5.0f;                   // grace period after the start and each match
    float scoreInterval_Decrease = 1.0f;  // points lost per second of draining
    float scoreInterval_Increase = 3.0f;  // points gained per match
    std::vector<float> listScrore_Stars{0, 25, 50, 75};  // k: lowest score holding k stars
};

struct StarScoreState {
    static constexpr float SCORE_MAX = 100.0f;
    int currStar = 3;
    bool isCountDownTime = true;  // the score is still live
    float countDownTimeA = 0.0f;
    float score = SCORE_MAX;
};

// One frame of live play. Returns true when a star is lost this frame (currStar already
// lowered). The caller skips frames that are not live (paused, popups, pending tutorials).
bool AdvanceStarScore(StarScoreState& s, const StarScoreConfig& c, float deltaTime);

// A match. Returns false when the score is dead and nothing changed.
bool AddMatchScore(StarScoreState& s, const StarScoreConfig& c);

// The bar's fill for a score, in [0, 1].
float StarScoreFill(const StarScoreState& s);

}  // namespace rules
