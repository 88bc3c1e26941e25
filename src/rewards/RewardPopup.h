#pragma once
// RewardPopup: the common reward screen. It shows one display per reward under a turning light
// and credits the rewards when the player collects them, or twice their amount after a rewarded
// video (the collect-double button, shown when the caller offers it). The play screen and the
// menu each hold one; the spin wheel, the piggy bank, the starter pack and the shop hand it
// their prizes.
//
// Each opening pays at most once: by whichever collect completes first; both show lockGroup at
// once, a video answer is taken only for this opening's request, and nothing is credited after
// the popup has closed. The caller writes the prizes down as owed (Config::AddPendingReward)
// together with what paid for them; collecting strikes them from that record as it pays, so a
// game killed before the collect pays them when it starts again.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/Tween.h"
#include "progress/Config.h"
#include "rewards/PopupSteps.h"
#include "rewards/RewardRequests.h"

class PVUIButton;

class RewardPopup : public eng::Singleton<RewardPopup, eng::Claim::Created> {
  public:
    PVUIButton* btnClose = nullptr;     // collect
    PVUIButton* btnWatchAds = nullptr;  // collect double; its click is bound to TouchWatchAds
    eng::GameObject* popup = nullptr;   // the panel, with a PVUIView
    eng::GameObject* lockGroup = nullptr;
    eng::GameObject* objLight = nullptr;
    // The rewards of this opening, copied from the caller's list.
    std::vector<ConfigItemShopData> listDatas;
    std::string rewardItem_Coin_Prefab, rewardItem_Undo_Prefab, rewardItem_Suggest_Prefab,
        rewardItem_Shuffle_Prefab;
    eng::Transform* contentReward = nullptr;
    bool isShowCollectx2 = true;

    void OpenRewardPopup(const std::vector<ConfigItemShopData>& _listDatas, bool _isShowCollectx2);
    void TouchClose();
    void TouchWatchAds();
    void WatchAds_Finished();
    void HidePopup_Finished();
    bool IsOpen() const;

    // Opens the reward popup of the screen in use through its host (which also sets the game
    // state), or this popup itself without one.
    static void OpenOnScreen(const std::vector<ConfigItemShopData>& list, bool isShowCollectx2);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Wire();
    void InitViews();
    void InitListRewards();
    eng::Co InitView_ShowView(double openedAt);
    eng::Co HideAfterCollect();
    void Credit(int factor);
    void RefreshPlayCounters();
    popup::ItemTemplates Templates() const;

    bool wired_ = false;
    bool credited_ = false;  // this opening has paid
    AnswerTicket video_;
    eng::Tween turning_;  // the light
};
