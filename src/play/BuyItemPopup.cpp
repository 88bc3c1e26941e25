#include "play/BuyItemPopup.h"

#include "play/GamePlayManager.h"
#include "services/NotificationPopup.h"

void BuyItemPopup::OpenBuyItemPopup(Config::ITEMHELP_TYPE itemType) {
    Open(itemType, Config::COIN_PRICE_ITEM);
}

void BuyItemPopup::TouchBuyItem() {
    NotificationPopup* toast = NotificationPopup::instance;
    if (Config::currCoin >= configItemShop.price) {
        // The price leaves before the booster arrives, stored together: a purchase is paid
        // exactly once, a kill keeps both or neither.
        {
            Config::Transaction transaction;
            Config::SetCoin(Config::currCoin - configItemShop.price);
            Config::BuySucces_ItemShop(configItemShop);
        }
        if (GamePlayManager::instance) GamePlayManager::instance->SetFreeItem_Success();
        if (toast) toast->AddNotification("Buy Success!");
        return;
    }
    if (toast) toast->AddNotification("Not enough Coin!");
    if (GamePlayManager::instance) GamePlayManager::instance->OpenShopPopup();
}
