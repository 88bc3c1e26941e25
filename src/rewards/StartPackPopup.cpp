/*
 * Runs the pack offer from opening to payout. ShowStartPack resets the parts and starts a timed
 * reveal; TouchBuy requests the purchase, and a successful answer for this pack leads to
 * BuyStartPackSuccess; TouchClose starts a hide whose completion deactivates the object. lockGroup
 * goes on while a purchase or the hide is under way, and purchase_ is voided at each opening and
 * on destruction.
 */
#include "rewards/StartPackPopup.h"

#include "audio/SoundManager.h"
#include "monetisation/ShopItems.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "rewards/PopupSteps.h"
#include "rewards/RewardPopup.h"
#include "services/NotificationPopup.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

namespace {}  // namespace

void StartPackPopup::OnDestroy() {
    purchase_.Void();
    if (storeListener_) rewards::UnsubscribeStoreReady(storeListener_);
    storeListener_ = 0;
}

void StartPackPopup::Start() {
    Wire();
}

void StartPackPopup::Wire() {
    // Start and ShowStartPack both come here, in either order. Without the flag a second pass
    // would add the listeners again, and one tap would run TouchBuy twice.
    if (wired_) return;
    wired_ = true;
    storeListener_ = rewards::SubscribeStoreReady([this] { InitIAP(); });
    // Sets price and button for the store's present state; the subscription covers a later change.
    InitIAP();
    if (btnBuy) btnBuy->OnPointerClickCallBack_Completed.AddListener([this] { TouchBuy(); });
    if (btnClose) btnClose->OnPointerClickCallBack_Completed.AddListener([this] { TouchClose(); });
    if (PVUIView* view = popup::ViewOf(popup))
        view->HideBehavior.onCallback_Completed.AddListener([this] { HidePopup_Finished(); });
}

bool StartPackPopup::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void StartPackPopup::InitIAP() {
    const bool ready = rewards::StoreReady();
    if (txtPrice) txtPrice->text = ready ? rewards::PriceLabel(configPackData.idPack) : "";
    popup::SetInteractable(btnBuy, ready);
}

void StartPackPopup::InitPacks() {
    // Stops at the shorter list: with four displays and three contents, the fourth display is left
    // untouched.
    for (size_t i = 0; i < listItemPack.size() && i < configPackData.configItemShopDatas.size();
         ++i)
        if (listItemPack[i]) listItemPack[i]->SetItemPack(configPackData.configItemShopDatas[i]);
}

void StartPackPopup::ShowStartPack() {
    gameObject().SetActive(true);
    popup::BringToFront(gameObject());
    Wire();
    purchase_.Void();
    if (SoundManager::instance) SoundManager::instance->PlaySound_Popup();
    // TouchClose leaves lockGroup on, so it is cleared here along with the parts that
    // InitView_ShowView reveals later.
    for (eng::GameObject* part :
         {lockGroup, popup, popup::ObjectOf(btnBuy), popup::ObjectOf(btnClose)})
        popup::SetActive(part, false);
    for (ItemPack* item : listItemPack)
        if (item) popup::SetActive(item->itemPackView, false);
    // Ends a reveal left over from an earlier opening before the new one starts.
    StopAllCoroutines();
    StartCoroutine(InitView_ShowView(engine().time.time));
}

eng::Co StartPackPopup::InitView_ShowView(double openedAt) {
    co_await popup::Until(*this, openedAt, 0.01f);
    popup::Show(popup);
    co_await popup::Until(*this, openedAt, 0.2f);
    popup::ResetAndShow(btnBuy);
    co_await popup::Until(*this, openedAt, 1.0f);
    popup::ResetAndShow(btnClose);
}

void StartPackPopup::TouchBuy() {
    if (!IsOpen()) return;
    popup::SetActive(lockGroup, true);
    rewards::RequestPurchase(
        *this, purchase_, {configPackData.idPack, configPackData.configItemShopDatas, true, false},
        [this](const std::string& id, bool success) {
            popup::SetActive(lockGroup, false);
            if (!success) {
                NotificationPopup::Show("Buy Fail!");
                return;
            }
            // An answer for another pack still releases the lock above, but grants nothing here.
            if (id != ToString(configPackData.idPack)) return;
            popup::SetInteractable(btnBuy, false);
            BuyStartPackSuccess();
        });
}

void StartPackPopup::BuyStartPackSuccess() {
    // The purchase and its contents, owed until the reward popup pays them, are stored together.
    Config::Transaction transaction;
    Config::AddPendingReward(configPackData.configItemShopDatas);
    Config::SetRemoveAd();
    Config::SetBuyIAP(configPackData.idPack);
    NotificationPopup::Show("Buy Success!");
    // The transaction lives until the function returns, so this callback and the reward popup's
    // opening both run within its scope.
    if (onBought) onBought();
    RewardPopup::OpenOnScreen(configPackData.configItemShopDatas, false);
    gameObject().SetActive(false);
}

void StartPackPopup::TouchClose() {
    if (!IsOpen()) return;
    popup::SetActive(lockGroup, true);
    // Only starts the hide; HidePopup_Finished deactivates the object once the view reports
    // completion.
    popup::Hide(popup);
}

void StartPackPopup::HidePopup_Finished() {
    gameObject().SetActive(false);
}
