/*
 * Steps the star score by one frame or one match, working only on the state passed in. Once the
 * score drains to zero, isCountDownTime is cleared and neither function changes the score again.
 */
#include "rules/StarScore.h"

#include <algorithm>
#include <cmath>

namespace rules {

bool AdvanceStarScore(StarScoreState& s, const StarScoreConfig& c, float deltaTime) {
    s.countDownTimeA += deltaTime;
    if (!s.isCountDownTime || s.countDownTimeA <= c.timeA) return false;
    s.score -= deltaTime * c.scoreInterval_Decrease;
    if (s.score <= 0) {
        s.score = 0;
        s.isCountDownTime = false;
    }
    const int held = s.currStar;
    if (held < 0 || held >= static_cast<int>(c.listScrore_Stars.size())) return false;
    // Rounding up delays the loss: against a threshold of 75, a score of 74.5 still keeps the star
    // and 74 loses it. At most one star goes per call.
    if (c.listScrore_Stars[held] > std::ceil(s.score)) {
        --s.currStar;
        return s.currStar >= 0;
    }
    return false;
}

bool AddMatchScore(StarScoreState& s, const StarScoreConfig& c) {
    if (!s.isCountDownTime) return false;
    s.score += c.scoreInterval_Increase;
    s.countDownTimeA = 0;
    if (s.score >= StarScoreState::SCORE_MAX) {
        s.score = StarScoreState::SCORE_MAX;
    } else if (s.currStar <= 2 && s.currStar + 1 < static_cast<int>(c.listScrore_Stars.size())) {
        // The score may climb back up to, never across, the threshold of a star already lost.
        const float lost = c.listScrore_Stars[s.currStar + 1];
        // With the third star lost at 75, a match at 74 would reach 77 and is held at 74.99.
        if (s.score >= lost) s.score = lost - 0.01f;
    }
    return true;
}

float StarScoreFill(const StarScoreState& s) {
    return std::clamp(s.score / StarScoreState::SCORE_MAX, 0.0f, 1.0f);
}

}  // namespace rules
