#pragma once
// The rating popup: "like" records that the player rated and opens the game's store page (the
// RATE_LINK setting); the game counts as rated even when the page cannot be opened. Its five
// stars are a rating too: a tap lights the stars up to the tapped one and, a moment later so the
// player sees them, rates as "like" does.
#include <string>
#include <vector>

#include "platform/CoroutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Singleton.h"

class PVUIButton;

class RatePopup : public eng::Singleton<RatePopup> {
  public:
    std::string rateLinkAndorid;       // read from Config when the popup is created
    std::string rateLinkIOS;           // unused
    eng::GameObject* popup = nullptr;  // carries a PVUIView
    PVUIButton* btnClose = nullptr;
    PVUIButton* btnLike = nullptr;
    eng::GameObject* lockGroup = nullptr;
    // The stars left to right; each shows sprite_StarOn once lit, sprite_StarOff before.
    std::vector<PVUIButton*> listStars;
    eng::SpritePtr sprite_StarOn, sprite_StarOff;
    static constexpr float kStarsShownFor = 0.6f;  // seconds of real time, from the tap to rating

    void OpenRatePopup();
    void TouchClose();
    void TouchLike();
    // `count` stars, 1 to 5.
    void TouchStar(int count);
    void PopupHideView_Finished();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Wire();
    eng::Co ShowParts();
    void LightStars(int count);
    eng::Co RateAfterStarsShown();
    bool wired_ = false;
    int litStars_ = 0;
};
