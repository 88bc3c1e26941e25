/*
 * Keeps a level's star score during play and draws it as a progress bar and a row of stars. The
 * scoring lies in the rules functions: State copies the members into a plain struct, a rule
 * changes the copy, and Apply writes it back. Update does this with the frame's time and AddScore
 * does it for a match. InitStarGroup has to supply the level's config first.
 */
#include "play/StarGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/UI.h"
#include "progress/Config.h"
#include "rules/StarScore.h"

void StarGroup::InitStarGroup(const ConfigLevelGame& c) {
    configLevelGame = c;
    score = SCORE_MAX;
    isCountDownTime = true;
    // Star i stands at threshold i + 1, read as a percentage along a span from -286.5 to 286.5: 50
    // gives x = 0 and 20 gives -171.9. Entry 0 has no star, and the loop ends with the shorter
    // list.
    for (size_t i = 0; i < listStars.size() && i + 1 < c.listScrore_Stars.size(); ++i)
        if (auto* rt = listStars[i]->gameObject().rectTransform())
            rt->SetAnchoredPosition({c.listScrore_Stars[i + 1] / 100.0f * 573.0f - 286.5f, 0});
}

namespace {
rules::StarScoreConfig RuleConfig(const ConfigLevelGame& c) {
    rules::StarScoreConfig r;
    r.timeA = c.timeA;
    r.scoreInterval_Decrease = ConfigLevelGame::scoreInterval_Decrease;
    r.scoreInterval_Increase = ConfigLevelGame::scoreInterval_Increase;
    r.listScrore_Stars = c.listScrore_Stars;
    return r;
}
}  // namespace

rules::StarScoreState StarGroup::State() const {
    rules::StarScoreState s;
    s.currStar = currStar;
    s.isCountDownTime = isCountDownTime;
    s.countDownTimeA = countDownTimeA;
    s.score = score;
    return s;
}

void StarGroup::Apply(const rules::StarScoreState& s) {
    currStar = s.currStar;
    isCountDownTime = s.isCountDownTime;
    countDownTimeA = s.countDownTimeA;
    score = s.score;
}

void StarGroup::Update() {
    // The score stands still outside play and, by the next check, during the tutorials.
    if (Config::gameState != Config::GAME_STATE::PLAYING) return;
    if (Config::CheckTutorial_1() || Config::CheckTutorial_2() || Config::CheckTutorial_3() ||
        Config::CheckTutorial_4())
        return;
    rules::StarScoreState s = State();
    const int held = s.currStar;
    const bool draining = s.isCountDownTime;
    rules::AdvanceStarScore(s, RuleConfig(configLevelGame), engine().time.deltaTime);
    Apply(s);
    // Uses the flag from before the step, so a step that clears it still updates the bar. The bar
    // is left alone until the count passes timeA.
    if (draining && imgProgress && s.countDownTimeA > configLevelGame.timeA)
        imgProgress->fillAmount = rules::StarScoreFill(s);
    if (s.currStar < held) ChangeStarPicture();
}

void StarGroup::AddScore() {
    rules::StarScoreState s = State();
    // When the rule refuses, the changed copy is dropped and the bar keeps its fill.
    if (!rules::AddMatchScore(s, RuleConfig(configLevelGame))) return;
    Apply(s);
    if (imgProgress) {
        // A fill still running from the last match would compete with the new one for the same
        // bar.
        fillTween_.Kill();
        fillTween_ = engine()
                         .tweens()
                         .Fill(*imgProgress, score / SCORE_MAX, 0.2f)
                         .SetEase(eng::Ease::Linear);
    }
}

void StarGroup::ChangeStarPicture() {
    // currStar is already the lowered count, which is also the index of the star just lost: going
    // from 3 to 2 darkens listStars[2], the third one.
    if (currStar < 0 || static_cast<size_t>(currStar) >= listStars.size()) return;
    eng::Image* star = listStars[static_cast<size_t>(currStar)];
    eng::Transform& t = star->transform();
    auto& tw = engine().tweens();
    const eng::ObjectHandle h = star->gameObject().handle();
    // The star shrinks and turns until 0.1 s, changes its picture at scale 0 where the swap is not
    // seen, and bounces back from 0.15 s to 0.35 s.
    tw.Sequence()
        .Insert(0, tw.Scale(t, 0.0f, 0.1f).SetEase(eng::Ease::OutQuad))
        .Insert(0, tw.LocalRotate(t, {0, 0, eng::Random::Range(90.0f, 180.0f)}, 0.1f)
                       .SetEase(eng::Ease::OutQuad))
        .InsertCallback(0.1f,
                        [this, h, star] {
                            // The star may have been destroyed since the sequence began, so its
                            // handle is resolved before the pointer is used.
                            if (!engine().Resolve(h)) return;
                            star->sprite = spriteStar_Dark;
                            star->SetNativeSize();
                        })
        .Insert(0.15f, tw.LocalRotate(t, {0, 0, 0}, 0.2f).SetEase(eng::Ease::OutBounce))
        .Insert(0.15f, tw.Scale(t, 1.0f, 0.2f).SetEase(eng::Ease::OutBounce));
}
