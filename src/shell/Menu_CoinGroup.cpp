/*
 * Shows the coin balance at start and again on each coin event, and passes a tap on the plus
 * button to the menu's shop.
 */
#include "shell/Menu_CoinGroup.h"

#include "progress/CoinGroup.h"
#include "progress/Config.h"
#include "shell/MenuManager.h"
#include "ui/PVUIButton.h"

void Menu_CoinGroup::Start() {
    if (btnAddCoin)
        btnAddCoin->OnPointerClickCallBack_Completed.AddListener([this] { TouchAddCoin(); });
    listener_ = Config::OnChangeCoin.Add([this](int value) { OnChangeCoin(value); });
    ShowCoin();
}

void Menu_CoinGroup::OnDestroy() {
    // A zero id means Start never ran, so there is nothing to remove.
    if (listener_) Config::OnChangeCoin.Remove(listener_);
    listener_ = 0;
}

void Menu_CoinGroup::ShowCoin() {
    ShowCoinText(txtCoin);
}

void Menu_CoinGroup::OnChangeCoin(int) {
    ShowCoinText(txtCoin, true);
}

void Menu_CoinGroup::TouchAddCoin() {
    if (MenuManager::instance) MenuManager::instance->OpenShopCoin();
}
