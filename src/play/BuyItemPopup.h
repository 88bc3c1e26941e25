#pragma once
// Sells one unit of a booster for Config::COIN_PRICE_ITEM coins. A purchase leaves the popup
// open; without enough coins the shop opens over it.
#include "play/ItemOfferPopup.h"

class BuyItemPopup : public ItemOfferPopup {
  public:
    static BuyItemPopup* instance;

    void OpenBuyItemPopup(Config::ITEMHELP_TYPE itemType);
    void TouchBuyItem();

  protected:
    void Awake() override;
    void OnDestroy() override;
    bool ActionAvailable() const override { return true; }
    void TouchAction() override { TouchBuyItem(); }
};
