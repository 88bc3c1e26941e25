/*
 * Runs the shop popup from opening to closing and turns a bought pack into a reward. OpenPopup
 * resets the list and starts the show animation; TouchClose starts the hide animation, whose
 * completion deactivates the object. lockGroup goes up when opening, closing or buying starts, and
 * comes down when the show animation ends or the store's answer is taken.
 */
#include "monetisation/ShopPopup2.h"

#include "audio/SoundManager.h"
#include "monetisation/ShopItems.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "rewards/PopupSteps.h"
#include "rewards/RewardPopup.h"
#include "services/NotificationPopup.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

// The listeners and the purchase callback capture this, so they are cut off here; a late click or
// store answer would otherwise reach a destroyed popup.
void ShopPopup2::OnDestroy() {
    purchase_.Void();
    // A scene unload may have destroyed the parts first.
    if (PVUIView* view = heldPopup_.Get(engine())) {
        view->ShowBehavior.onCallback_Completed.RemoveAllListeners();
        view->HideBehavior.onCallback_Completed.RemoveAllListeners();
    }
    for (const auto* held : {&heldClose_, &heldLoadMores_})
        if (PVUIButton* b = held->Get(engine()))
            b->OnPointerClickCallBack_Completed.RemoveAllListeners();
}

void ShopPopup2::Start() {
    Wire();
}

// Runs once, from Start or the first OpenPopup, whichever comes first. Without the guard a second
// call would add each listener again and one tap would run its handler twice.
void ShopPopup2::Wire() {
    if (wired_) return;
    wired_ = true;
    heldPopup_.Hold(popup);
    heldClose_.Hold(btnClose);
    heldLoadMores_.Hold(btnLoadMores);
    if (popup) {
        popup->ShowBehavior.onCallback_Completed.AddListener([this] { ShowView_Finished(); });
        popup->HideBehavior.onCallback_Completed.AddListener([this] { HideView_Finished(); });
    }
    if (btnClose) btnClose->OnPointerClickCallBack_Completed.AddListener([this] { TouchClose(); });
    if (btnLoadMores)
        btnLoadMores->OnPointerClickCallBack_Completed.AddListener([this] { TouchLoadMore(); });
    InitIAP();
}

bool ShopPopup2::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void ShopPopup2::OpenPopup() {
    popup::SetActive(lockGroup, true);
    gameObject().SetActive(true);
    popup::BringToFront(gameObject());
    Wire();
    // An answer still due from an earlier opening no longer belongs to this one; it is settled
    // from its pending record instead.
    purchase_.Void();
    InitLoadMores();
    InitIAP_RemoveAd();
    if (scrollView) scrollView->SetAnchoredPosition({scrollView->anchoredPosition().x, 0});
    ShowViews();
}

void ShopPopup2::InitLoadMores() {
    popup::SetActive(loadMoreObj, true);
    for (eng::GameObject* row : listLoadMore_ItemShops) popup::SetActive(row, false);
}

void ShopPopup2::ShowViews() {
    if (SoundManager::instance) SoundManager::instance->PlaySound_Popup();
    popup::SetActive(lockGroup, true);
    // Drops a show sequence that is still waiting, so that two never overlap.
    StopAllCoroutines();
    StartCoroutine(ShowSequence());
}

eng::Co ShopPopup2::ShowSequence() {
    popup::SetActive(popup::ObjectOf(popup), false);
    popup::SetActive(popup::ObjectOf(btnClose), false);
    co_await eng::WaitForSeconds(0.1f);
    popup::Show(popup::ObjectOf(popup));
    co_await eng::WaitForSeconds(0.1f);
    popup::Show(popup::ObjectOf(btnClose));
}

void ShopPopup2::ShowView_Finished() {
    popup::SetActive(lockGroup, false);
}

void ShopPopup2::TouchClose() {
    popup::SetActive(lockGroup, true);
    // Without a view no hide animation can report its end, so the closing step is called directly.
    if (popup)
        popup->HideView();
    else
        HideView_Finished();
}

void ShopPopup2::HideView_Finished() {
    Close();
}

void ShopPopup2::Close() {
    gameObject().SetActive(false);
}

void ShopPopup2::TouchLoadMore() {
    for (eng::GameObject* row : listLoadMore_ItemShops) popup::SetActive(row, true);
    popup::SetActive(loadMoreObj, false);
    // The loop may just have switched on the advert removal row, which must stay hidden once the
    // removal is bought.
    InitIAP_RemoveAd();
}

void ShopPopup2::InitIAP_RemoveAd() {
    if (iapRemoveAd) iapRemoveAd->gameObject().SetActive(!Config::GetRemoveAd());
}

void ShopPopup2::InitIAP() {
    // Read when the shop first starts; each row reads them again when the store reports them.
    if (pricesRead_) return;
    pricesRead_ = true;
    for (ItemShopIAP* row : listItemShopIAPs)
        if (row) row->InitIAP();
}

void ShopPopup2::TouchBuy_ShopItem(const ConfigPackData& configPackData) {
    if (!IsOpen()) return;
    eng::LogLine("TouchBuy_ShopItem", ToString(configPackData.idPack));
    popup::SetActive(lockGroup, true);
    const bool removesAds = configPackData.idPack == Config::IAP_ID::qv_remove_ads;
    rewards::RequestPurchase(
        *this, purchase_,
        {configPackData.idPack,
         removesAds ? std::vector<ConfigItemShopData>{} : configPackData.configItemShopDatas,
         removesAds, false},
        [this, pack = configPackData](const std::string& id, bool success) {
            // Nothing is granted unless the answer is a success for this very product. The pack is
            // a copy, since the answer may come after the caller's object is gone.
            if (!TakeShopAnswer(lockGroup, id, success, pack.idPack)) return;
            if (pack.idPack == Config::IAP_ID::qv_remove_ads) {
                RemoveAdsBought();
                InitIAP_RemoveAd();
            } else {
                BuyPackSuccess(pack);
            }
        });
}

void ShopPopup2::BuyPackSuccess(const ConfigPackData& configPackData) {
    // Bought: owed until the reward popup pays it.
    Config::AddPendingReward(configPackData.configItemShopDatas);
    RewardPopup::OpenOnScreen(configPackData.configItemShopDatas, false);
    // The shop closes at once, without its hide animation.
    Close();
}
