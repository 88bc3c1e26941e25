#pragma once
// The shop popup: store packs for money, boosters for coins, the daily free coins, coins for
// rewarded videos and the removal of adverts, as rows of a vertical list (the layout decides
// which rows exist and what each sells). The extra rows stay hidden behind the "more" row until
// it is tapped, again at every opening. It exists in the menu and in the play scene; opening
// and closing it leave the game state alone.
//
// A purchase pays what was asked for: a store answer that reports another product than the
// one requested credits nothing (the facade passes on whatever the store reports).
#include <vector>

#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "progress/Config.h"
#include "rewards/PopupSteps.h"
#include "rewards/RewardRequests.h"

class PVUIView;
class PVUIButton;
class ItemShopIAP;
class CoinGroup;

class ShopPopup2 : public eng::Singleton<ShopPopup2, eng::Claim::Created> {
  public:
    PVUIView* popup = nullptr;
    PVUIButton* btnClose = nullptr;
    eng::GameObject* lockGroup = nullptr;
    eng::RectTransform* scrollView = nullptr;  // the list's content; anchored y 0 is the top
    PVUIButton* btnLoadMores = nullptr;
    eng::GameObject* loadMoreObj = nullptr;
    std::vector<eng::GameObject*> listLoadMore_ItemShops;
    ItemShopIAP* iapRemoveAd = nullptr;
    std::vector<ItemShopIAP*> listItemShopIAPs;
    // The balance on the shop's own panel: the counters of the screen below are covered or
    // dimmed while the player spends.
    CoinGroup* coinGroup = nullptr;

    void OpenPopup();
    void InitLoadMores();
    void ShowViews();
    void ShowView_Finished();
    void TouchClose();
    void HideView_Finished();
    void TouchLoadMore();
    void InitIAP_RemoveAd();
    void InitIAP();
    void TouchBuy_ShopItem(const ConfigPackData& configPackData);
    void BuyPackSuccess(const ConfigPackData& configPackData);
    bool IsOpen() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Wire();
    eng::Co ShowSequence();
    void Close();

    bool wired_ = false;
    bool pricesRead_ = false;
    AnswerTicket purchase_;
    popup::Held<PVUIView> heldPopup_;
    popup::Held<PVUIButton> heldClose_, heldLoadMores_;
};
