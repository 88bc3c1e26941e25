#pragma once
// Sells one unit of a booster for Config::COIN_PRICE_ITEM coins. A purchase leaves the popup
// open; without enough coins the shop opens over it.
#include "platform/Singleton.h"
#include "play/ItemOfferPopup.h"

class BuyItemPopup : public eng::Singleton<BuyItemPopup, eng::Claim::Awake, ItemOfferPopup> {
  public:
    void OpenBuyItemPopup(Config::ITEMHELP_TYPE itemType);
    void TouchBuyItem();

  protected:
    bool ActionAvailable() const override { return true; }
    void TouchAction() override { TouchBuyItem(); }
};
