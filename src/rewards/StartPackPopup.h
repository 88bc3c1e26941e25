#pragma once
// The starter pack: a one-screen offer of the menu, a bundle of coins and boosters sold as
// qv_starter_bundle that also removes adverts. A purchase records the pack, removes adverts and
// hands the contents to the reward popup, which credits them when collected.
#include <vector>

#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "progress/Config.h"
#include "rewards/RewardRequests.h"

namespace eng {
class Text;
}
class PVUIButton;
class ItemPack;

class StartPackPopup : public eng::Singleton<StartPackPopup, eng::Claim::Created> {
  public:
    ConfigPackData configPackData;        // idPack qv_starter_bundle and its contents
    std::vector<ItemPack*> listItemPack;  // one display per content line
    PVUIButton* btnClose = nullptr;
    PVUIButton* btnBuy = nullptr;
    eng::GameObject* popup = nullptr;
    eng::Text* txtPrice = nullptr;
    eng::GameObject* lockGroup = nullptr;
    // Runs after a purchase (the menu hides its gift and remove-ads buttons).
    std::function<void()> onBought;

    void ShowStartPack();
    // The price and a buy button that reacts, once the store is ready.
    void InitIAP();
    // Fills each content display from the pack.
    void InitPacks();
    void TouchBuy();
    void TouchClose();
    void HidePopup_Finished();
    void BuyStartPackSuccess();
    bool IsOpen() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Wire();
    eng::Co InitView_ShowView(double openedAt);

    bool wired_ = false;
    AnswerTicket purchase_;
    eng::ListenerId storeListener_ = 0;
};
