#pragma once
// The win popup: books the stars (the best is kept, the new stars go to the chest), reveals the
// earned stars one by one, offers the coins plainly or multiplied by the x-reward marker for a
// rewarded video, then offers the next level and the way home (either may show an interstitial
// first). Coins are credited once, at the successful claim; until then they are stored as owed,
// together with the win, and a game that ends before the claim pays them when it starts again.
//
// The popup's own listeners live on its buttons and views, which are its children and are
// destroyed with it; there is nothing to remove when it goes.
#include <cstdint>
#include <vector>

#include "platform/CoroutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "progress/Config.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng
class PVUIButton;
class PVUIView;

class WinPopup2 : public eng::Singleton<WinPopup2> {
  public:
    // Set by the layout.
    std::vector<eng::GameObject*> listStars;  // each carries a PVUIView
    eng::GameObject* bgStars = nullptr;
    PVUIView* popupReward = nullptr;
    eng::Slider* sliderReward = nullptr;
    PVUIButton* btnClaim = nullptr;
    eng::Text* txtClaimCoin = nullptr;
    PVUIButton* btnClaimxReward = nullptr;
    eng::Text* txtClaimxRewardCoin = nullptr;
    PVUIView* popupAction = nullptr;
    PVUIButton* btnNextLevel = nullptr;
    PVUIButton* btnHome = nullptr;
    eng::GameObject* lockGroup = nullptr;

    int32_t xReward = 2;
    int32_t countStar = 0;
    int32_t coinValue = 0;
    int32_t addStar = 0;
    int32_t level = 0;

    // The base coins for a number of stars; any other number leaves `current`.
    static int CoinValueFor(int stars, int current);
    // The multiplier under the marker at slider value v (symmetrical, x5 in the middle).
    static int XRewardAt(float v);

    void ShowWinPopup(int _level, int _countStar, int _coinValue);
    void ShowViews();
    void InitSlider_Reward();
    void Slider_UpdateValue();
    void TouchClaim();
    void TouchClaimxReward_Start();
    void TouchClaimxReward();
    void TouchNextLevel();
    void TouchHome();
    void PopupReward_HideView_Finished();

  protected:
    void Start() override;

  private:
    eng::Co ShowViews_IEnumerator();
    eng::Co Claim_Finished();
    eng::Co OpenPopup_Action();
    void StopMarker();
    void ShowClaimLabels();
    // The coins owed for the win, as a reward line.
    ConfigItemShopData Owed() const;
    // Pays the coins owed `factor` times, once, and leaves the reward panel.
    void Claim(int factor);

    bool isClaimed_ = false;
    bool isVideoPending_ = false;
    bool isLeaving_ = false;
};
