/*
 * Runs the offer of one booster unit from opening to hand-back. Open fills configItemShop, draws
 * the icon and count from it, hides the parts and starts a coroutine that reveals them in turn.
 * TouchClose stops that coroutine and asks the panel's view to hide; the view's hide callback,
 * hooked in Start, then resumes play through HidePopup_Finished. isClosing_ ties the two ends
 * together: Open clears it and the first close sets it.
 */
#include "play/ItemOfferPopup.h"

#include "audio/SoundManager.h"
#include "platform/UI.h"
#include "play/GamePlayManager.h"
#include "rewards/PopupSteps.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

using popup::SetActive;

void ItemOfferPopup::Start() {
    if (btnClose) btnClose->OnPointerClickCallBack_Completed.AddListener([this] { TouchClose(); });
    if (btnWatchAds)
        btnWatchAds->OnPointerClickCallBack_Completed.AddListener([this] { TouchAction(); });
    if (auto* view = popup ? popup->GetComponent<PVUIView>() : nullptr)
        view->HideBehavior.onCallback_Completed.AddListener([this] { HidePopup_Finished(); });
}

void ItemOfferPopup::Open(Config::ITEMHELP_TYPE itemType, int price) {
    configItemShop = {};
    configItemShop.shopItemType = Config::ConvertItemHelpTypeToShopItem(itemType);
    configItemShop.countItem = 1;
    configItemShop.price = price;
    ShowRewardItem();
    isClosing_ = false;
    popup::BringToFront(gameObject());
    gameObject().SetActive(true);
    InitViews();
    StartCoroutine(InitView_ShowView());
}

void ItemOfferPopup::ShowRewardItem() {
    if (icon) {
        switch (configItemShop.shopItemType) {
            case Config::SHOPITEM::UNDO:
                icon->sprite = sprite_Undo;
                break;
            case Config::SHOPITEM::SUGGEST:
                icon->sprite = sprite_Suggest;
                break;
            // Any type other than undo and suggest gets the shuffle picture.
            default:
                icon->sprite = sprite_Shuffle;
                break;
        }
        icon->SetNativeSize();
    }
    if (txtCount) txtCount->text = std::to_string(configItemShop.countItem);
}

void ItemOfferPopup::InitViews() {
    if (SoundManager::instance) SoundManager::instance->PlaySound_Popup();
    SetActive(lockGroup, false);
    SetActive(popup, false);
    SetActive(btnWatchAds, false);
    // Read once per opening, so a later change in ActionAvailable does not reach the button from
    // here.
    if (btnWatchAds) btnWatchAds->SetInteractable(ActionAvailable());
    SetActive(btnClose, false);
}

eng::Co ItemOfferPopup::InitView_ShowView() {
    // Counted from the start, the panel shows at 0.01 s, the action at 0.4 s and the close button
    // at 1.2 s.
    co_await eng::WaitForSeconds(0.01f);
    popup::Show(popup);
    co_await eng::WaitForSeconds(0.39f);
    popup::ResetAndShow(btnWatchAds);
    co_await eng::WaitForSeconds(0.8f);
    popup::ResetAndShow(btnClose);
}

void ItemOfferPopup::TouchClose() {
    if (isClosing_) return;
    isClosing_ = true;
    SetActive(lockGroup, true);
    StopAllCoroutines();  // an opening still under way would show the panel again
    // Without a view there is no hide callback to wait for, so the last step is called directly.
    if (auto* view = popup ? popup->GetComponent<PVUIView>() : nullptr)
        view->HideView();
    else
        HidePopup_Finished();
}

void ItemOfferPopup::HidePopup_Finished() {
    // The subclass hook runs while the game is still paused and this object still active.
    OnHidden();
    if (GamePlayManager::instance) GamePlayManager::instance->SetUnPause();
    gameObject().SetActive(false);
}
