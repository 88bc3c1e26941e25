#pragma once
// The rows of the shop, each bound to one offer set in the layout:
//   ItemShopIAP          a store pack for money (ItemShopIAP_Item also lists the pack's contents)
//   ItemShop             a booster (or coins) for coins
//   ItemShop_FreeCoin    the daily free coins
//   ItemShop_VideoCoin   coins for a rewarded video, DAILY_VIDEOCOIN_MAX a day
//   ItemPack             one item of a pack, shown by the starter pack
//   RemoveAdButton       the removal of adverts, sold outside the shop
#include "platform/GameObject.h"
#include "progress/Config.h"
#include "rewards/PopupSteps.h"
#include "rewards/RewardRequests.h"

namespace eng {
class Text;
}
class PVUIButton;

// A store answer as the shop takes it: hides the blocker; a failure is logged and told ("Buy
// Fail!"), a success logged. True only for a success for `expected`.
bool TakeShopAnswer(eng::GameObject* lockGroup, const std::string& id, bool success,
                    Config::IAP_ID expected);
// The removal of adverts bought: recorded and told.
void RemoveAdsBought();

class ItemShopIAP : public eng::Component {
  public:
    ConfigPackData configPackData;
    PVUIButton* btnBuy = nullptr;
    eng::Text* txtPrice = nullptr;

    // The store's price (a placeholder while none is known; the row still sells). Read again
    // whenever the store reports its prices.
    void InitIAP();
    void TouchBuy();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    popup::Held<PVUIButton> hooked_;
    uint64_t pricesListener_ = 0;
};

class ItemShopIAP_Item : public ItemShopIAP {
  public:
    bool HasItemCoin = false, HasItemUndo = false, HasItemSuggest = false, HasItemShuffle = false;
    eng::Text* txtCount_ItemCoin = nullptr;
    eng::Text* txtCount_ItemUndo = nullptr;
    eng::Text* txtCount_ItemSuggest = nullptr;
    eng::Text* txtCount_ItemShuffle = nullptr;

    void InitPackIAP();

  protected:
    void Start() override;
};

class ItemShop : public eng::Component {
  public:
    ConfigItemShopData itemShopData;
    eng::Text* txtCounItem = nullptr;
    eng::Text* txtPrice = nullptr;
    PVUIButton* btnBuy = nullptr;

    void TouchBuy();

  protected:
    void Start() override;
};

class ItemShop_FreeCoin : public eng::Component {
  public:
    ConfigItemShopData itemShopData;
    eng::Text* txtCounItem = nullptr;
    PVUIButton* btnBuy = nullptr;

    void Init_ItemShop();
    void TouchBuy();

  protected:
    void Start() override;
    void OnEnable() override;
};

class ItemShop_VideoCoin : public eng::Component {
  public:
    ConfigItemShopData itemShopData;
    eng::Text* txtCounItem = nullptr;
    eng::Text* txtCountVideo = nullptr;
    PVUIButton* btnBuy = nullptr;
    eng::GameObject* lockGroup = nullptr;

    void Init_ItemShop();
    void TouchBuy();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void ShowCount();
    AnswerTicket video_;
};

class ItemPack : public eng::Component {
  public:
    eng::Text* txtCountItem = nullptr;
    eng::GameObject* itemPackView = nullptr;  // carries a PVUIView

    void SetItemPack(const ConfigItemShopData& configItemShopData);
    void ShowItemPack();
};

class RemoveAdButton : public eng::Component {
  public:
    PVUIButton* btnRemoveAd = nullptr;
    eng::GameObject* lockGroup = nullptr;

    void Init_Button();
    void TouchRemoveAd();

  protected:
    void Start() override;
    // The removal may be bought elsewhere while the button shows (the shop, a purchase answered
    // late): the button goes as soon as it is.
    void Update() override;
    void OnDestroy() override;

  private:
    AnswerTicket purchase_;
    popup::Held<PVUIButton> hooked_;
};
