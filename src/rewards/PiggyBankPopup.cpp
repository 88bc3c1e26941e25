/*
 * Shows how full the bank is and sells its content: a successful purchase turns the coins into an
 * owed reward, hands it to the reward popup and empties the bank. OpenPiggyBank wires the
 * listeners, resets the view from Config's current coins and starts a short timed reveal. TouchBuy
 * leads to BuyPiggyBankCoin_Success, which switches the root off at once, while TouchClose hides
 * the panel first and lets HidePopup_Finished switch the root off; closing leaves the coins in the
 * bank.
 */
#include "rewards/PiggyBankPopup.h"

#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "progress/Config.h"
#include "rewards/PopupSteps.h"
#include "rewards/RewardPopup.h"
#include "services/NotificationPopup.h"
#include "ui/ButtonLook.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"
#include "ui/PopupHost.h"

void PiggyBankPopup::OnDestroy() {
    purchase_.Void();
    // The price listener captures this, so it has to go with the component; 0 means there is no
    // subscription to drop.
    if (pricesListener_) rewards::UnsubscribeStoreReady(pricesListener_);
    pricesListener_ = 0;
}

void PiggyBankPopup::Start() {
    Wire();
}

// Opening can come before Start, so both call this; wired_ allows one set of listeners.
void PiggyBankPopup::Wire() {
    if (wired_) return;
    wired_ = true;
    // The store may report its price while the popup is open.
    pricesListener_ = rewards::SubscribeStoreReady([this] { ShowPrice(); });
    if (btnBuy) {
        btnBuy->OnPointerClickCallBack_Completed.AddListener([this] { TouchBuy(); });
        ButtonLook::SetOffReason(btnBuy->gameObject(), [] {
            return Config::currPiggyBankCoin < Config::PIGGYBANK_COIN_MIN
                       ? "Fill the bank to " + std::to_string(Config::PIGGYBANK_COIN_MIN) +
                             " to break it"
                       : std::string();
        });
    }
    if (btnClose) btnClose->OnPointerClickCallBack_Completed.AddListener([this] { TouchClose(); });
    if (PVUIView* view = popup::ViewOf(popup))
        view->HideBehavior.onCallback_Completed.AddListener([this] { HidePopup_Finished(); });
}

bool PiggyBankPopup::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void PiggyBankPopup::OpenPiggyBank() {
    Wire();
    gameObject().SetActive(true);
    popup::BringToFront(gameObject());
    if (SoundManager::instance) SoundManager::instance->PlaySound_Popup();
    purchase_.Void();
    InitViews();
}

void PiggyBankPopup::InitViews() {
    for (eng::GameObject* part : {lockGroup, popup, popup::ObjectOf(btnBuy)})
        popup::SetActive(part, false);
    ShowPrice();
    // The same limit as the reason text in Wire: exactly PIGGYBANK_COIN_MIN coins is enough to
    // buy.
    popup::SetInteractable(btnBuy, Config::PIGGYBANK_COIN_MIN <= Config::currPiggyBankCoin);
    popup::SetActive(popup::ObjectOf(btnClose), false);
    if (txtMaxBankCoin) txtMaxBankCoin->text = std::to_string(Config::PIGGYBANK_COIN_MAX);
    if (txtMinBankCoin) txtMinBankCoin->text = std::to_string(Config::PIGGYBANK_COIN_MIN);
    if (txtCurrBankCoin) txtCurrBankCoin->text = std::to_string(Config::currPiggyBankCoin);
    if (imgBankCoinProgress) {
        // Starts empty and grows to the bank's share of the maximum; the casts keep the fraction,
        // so 500 coins of, say, 2000 fill 0.25 instead of 0.
        imgBankCoinProgress->fillAmount = 0;
        engine()
            .tweens()
            .Fill(*imgBankCoinProgress,
                  static_cast<float>(Config::currPiggyBankCoin) /
                      static_cast<float>(Config::PIGGYBANK_COIN_MAX),
                  0.2f)
            .SetEase(eng::Ease::OutQuad);
    }
    StopAllCoroutines();
    StartCoroutine(InitView_ShowView(engine().time.time));
}

void PiggyBankPopup::ShowPrice() {
    if (txtPrice) txtPrice->text = rewards::PriceLabel(Config::IAP_ID::qv_piggy_bank);
}

// InitViews has switched these parts off. The times count from the opening, so one late step does
// not delay those after it.
eng::Co PiggyBankPopup::InitView_ShowView(double openedAt) {
    co_await popup::Until(*this, openedAt, 0.01f);
    popup::Show(popup);
    co_await popup::Until(*this, openedAt, 0.4f);
    popup::ResetAndShow(btnBuy);
    co_await popup::Until(*this, openedAt, 1.2f);
    popup::ResetAndShow(btnClose);
}

void PiggyBankPopup::TouchBuy() {
    if (!IsOpen()) return;
    // On before the request, because the answer can arrive within the call and switches it off
    // again.
    popup::SetActive(lockGroup, true);
    rewards::RequestPurchase(*this, purchase_, {Config::IAP_ID::qv_piggy_bank, {}, false, true},
                             [this](const std::string& id, bool success) {
                                 popup::SetActive(lockGroup, false);
                                 if (!success) {
                                     if (NotificationPopup::instance)
                                         NotificationPopup::instance->AddNotification("Buy Fail!");
                                     return;
                                 }
                                 // A success reported for another product id leaves the bank as it
                                 // is.
                                 if (id == ToString(Config::IAP_ID::qv_piggy_bank))
                                     BuyPiggyBankCoin_Success();
                             });
}

void PiggyBankPopup::BuyPiggyBankCoin_Success() {
    // Built while the bank still holds its coins, since SetPiggyBank(0) below clears the count it
    // is taken from; 300 coins at a factor of 3 would be owed as 900.
    const std::vector<ConfigItemShopData> list{
        {Config::SHOPITEM::COIN, Config::currPiggyBankCoin * Config::PIGGYBANK_COIN_xVALUE, 0}};
    // The bank is emptied and its coins are owed in one step: the reward popup pays them.
    Config::Transaction transaction;
    Config::AddPendingReward(list);
    RewardPopup::OpenOnScreen(list, false);
    Config::SetPiggyBank(0);
    gameObject().SetActive(false);
}

void PiggyBankPopup::TouchClose() {
    if (!IsOpen()) return;
    popup::SetActive(lockGroup, true);
    popup::Hide(popup);
}

void PiggyBankPopup::HidePopup_Finished() {
    if (PopupHost::current) PopupHost::current->CloseShopSucces();
    gameObject().SetActive(false);
}
