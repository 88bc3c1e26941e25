#pragma once
// The star chest. Stars won fill it (Config's chest star count, capped at CHEST_STAR_MAX); the
// menu's StarChestButton shows the count and, once full, pulses and opens the chest: the count
// is emptied and ChestPopup draws a few prizes, plays a 6.5 s show (the closed chest drops in
// and shakes, bursts open with particles, the prizes pop in) and lets the player collect them
// by watching a rewarded video. Closing forfeits them.
//
// Opened from the button, the prizes are owed from the moment the count is emptied (one
// transaction): collecting pays them all and strikes them in one transaction, closing strikes
// them, and a game killed while the chest is open pays them when it starts again.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/Tween.h"
#include "progress/Config.h"
#include "rewards/PopupSteps.h"
#include "rewards/RewardRequests.h"

namespace eng {
class Text;
class Image;
class ParticleSystem;
}  // namespace eng
class PVUIButton;

class ChestPopup : public eng::Singleton<ChestPopup, eng::Claim::Created> {
  public:
    PVUIButton* btnClose = nullptr;
    PVUIButton* btnWatchAds = nullptr;  // collect by video
    eng::GameObject* popup = nullptr;   // the panel listing the prizes
    eng::GameObject* lockGroup = nullptr;
    eng::GameObject* objLight = nullptr;
    eng::GameObject* objChest = nullptr;   // the open chest
    eng::GameObject* objLid = nullptr;     // the open chest's lid, shut until the chest bursts
    eng::GameObject* objChest2 = nullptr;  // the closed chest that drops in and shakes
    std::vector<ConfigItemShopData> listDatas;
    std::string rewardItem_Coin_Prefab, rewardItem_Undo_Prefab, rewardItem_Suggest_Prefab,
        rewardItem_Shuffle_Prefab;
    eng::Transform* contentReward = nullptr;
    eng::ParticleSystem* fx1 = nullptr;
    eng::ParticleSystem* fx2 = nullptr;
    eng::ParticleSystem* fx3 = nullptr;

    // Draws the prizes (more hints for a full chest) and shows the popup.
    void OpenChestPopup(bool isFullStar);
    // Writes this opening's prizes down as owed (the chest's stars paid for them).
    void OweDrawnPrizes();
    void TouchWatchAds();
    void TouchClose();
    void WatchAds_Finished();
    void HidePopup_Finished();
    bool IsOpen() const;

    // The prizes of one opening, drawn through eng::Random: 50..99 coins always; 0..1 undo,
    // 1..2 hints of a full chest (else 0..1), 0..1 shuffle, each listed only when 1 or more.
    static std::vector<ConfigItemShopData> DrawPrizes(bool isFullStar);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Wire();
    void InitViews();
    void InitListRewards();
    eng::Co InitView_ShowView(double openedAt);
    void PlayFx(eng::ParticleSystem* fx);
    // Puts the lid back on the open chest; flings it open.
    void ShutLid();
    void OpenLid();

    bool wired_ = false;
    bool credited_ = false;  // this opening is settled: paid, or forfeited by closing
    bool owed_ = false;      // this opening's prizes are written down as owed
    AnswerTicket video_;
    eng::Tween turning_;
    eng::Vec2 lidShut_;  // the lid's place as the layout set it, on the chest
};

class StarChestButton : public eng::Component {
  public:
    PVUIButton* btnChest = nullptr;
    eng::Text* txtChest = nullptr;
    eng::Image* imgChest = nullptr;  // fill: progress toward the maximum

    void Init_Button();
    void SetAnimation();
    void TouchChest();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    popup::Held<PVUIButton> hooked_;
};
