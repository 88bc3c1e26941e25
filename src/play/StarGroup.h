#pragma once
// The star bar: a score from 100 that drains one point per second after a grace period without
// a match, refills three points per match, and loses a star for good when it falls below the
// threshold of the stars still held (the rules in rules/StarScore). The bar's pictures (fill, star
// images) are optional: the score and the stars are kept without them.
#include <cstdint>
#include <vector>

#include "board/ConfigLevelGame.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Tween.h"
#include "rules/StarScore.h"

namespace eng {
class Image;
}

class StarGroup : public eng::Component {
  public:
    std::vector<eng::Image*> listStars;  // lowest star first
    eng::SpritePtr spriteStar_Normal, spriteStar_Dark;
    eng::Image* imgProgress = nullptr;
    int32_t currStar = 3;
    static constexpr float SCORE_MAX = 100.0f;
    bool isCountDownTime = false;
    ConfigLevelGame configLevelGame;
    float countDownTimeA = 0;
    float score = 100;

    void InitStarGroup(const ConfigLevelGame& c);
    void AddScore();
    int GetCurrStar() const { return currStar; }
    // A revive keeps the score and the stars as they were.
    void Revive_InitStarGroup() {}

  protected:
    void Update() override;

  private:
    // The star picture of the star just lost flips to its dark look.
    void ChangeStarPicture();
    rules::StarScoreState State() const;
    void Apply(const rules::StarScoreState& s);
    eng::Tween fillTween_;
};
