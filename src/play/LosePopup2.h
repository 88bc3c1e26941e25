#pragma once
// The lose popup: on the first loss of a play it offers a revive (a rewarded video, or 100
// coins; with fewer coins the shop opens over the offer), else or after declining it offers a
// restart and the way home (either may show an interstitial first). One revive per play.
#include <cstdint>

#include "platform/CoroutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"

class PVUIButton;
class PVUIView;

class LosePopup2 : public eng::Singleton<LosePopup2> {
  public:
    enum class REWARD_ACTION : int32_t { REVIVE = 0, CLOSE = 1 };

    // Set by the layout.
    PVUIView* popupReward = nullptr;
    eng::GameObject* txtCleanAllBoxs = nullptr;
    PVUIButton* btnContinue_Video = nullptr;
    PVUIButton* btnContinue_Coin = nullptr;
    PVUIButton* btnNoThanks = nullptr;
    PVUIView* popupAction = nullptr;
    PVUIButton* btnRestart = nullptr;
    PVUIButton* btnHome = nullptr;
    eng::GameObject* lockGroup = nullptr;

    REWARD_ACTION rewardAction = REWARD_ACTION::CLOSE;
    int32_t level = 0;
    bool isRevive = false;

    void ShowLosePopup(int _level, bool _isRevive);
    void TouchContinue_Video();
    void TouchContinue_Coin();
    void TouchNoThank();
    void TouchRestart();
    void TouchHome();
    void PopupReward_HideView_Finished();

  protected:
    void Start() override;

  private:
    eng::Co ShowViews();
    eng::Co OpenPopup_Action();
    // Leaves the offer for the board: the row goes back, play goes on.
    void Revive();

    bool isOfferOpen_ = false;  // the revive offer takes a revive or a decline, once
    bool isVideoPending_ = false;
    bool isLeaving_ = false;
};
