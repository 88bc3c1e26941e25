/*
 * Offers a booster for a watched video. A tap raises the blocker and asks for the advert; an
 * answer that paid grants the item and hides the view, and OnHidden then refreshes the play
 * screen's counts. isVideoPending_ and isSuccess, both cleared on opening, keep one opening to one
 * request at a time and one gift.
 */
#include "play/FreeItemPopup.h"

#include "audio/SoundManager.h"
#include "platform/Log.h"
#include "play/Adverts.h"
#include "play/GamePlayManager.h"
#include "rewards/PopupSteps.h"
#include "services/FirebaseManager.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

void FreeItemPopup::OpenFreeItemPopup(Config::ITEMHELP_TYPE itemType) {
    isSuccess = false;
    isVideoPending_ = false;
    Open(itemType, 0);
}

bool FreeItemPopup::ActionAvailable() const {
    return adverts::RewardReady();
}

void FreeItemPopup::TouchWatchAds() {
    if (isSuccess || isVideoPending_) return;
    popup::SetActive(lockGroup, true);
    isVideoPending_ = true;
    // Capturing `this` holds because ShowReward drops the answer once this popup's object is gone.
    adverts::ShowReward(*this, [this](bool paid) {
        isVideoPending_ = false;
        popup::SetActive(lockGroup, false);
        // A failed video grants nothing and says nothing; a late answer finds the gift given.
        if (!paid || isSuccess) return;
        if (btnWatchAds) btnWatchAds->SetInteractable(false);
        WatchAds_Finished();
        if (FirebaseManager::instance) FirebaseManager::instance->LogShowReward("FreeItem");
    });
}

void FreeItemPopup::WatchAds_Finished() {
    if (SoundManager::instance) SoundManager::instance->PlaySound_Cash();
    isSuccess = true;
    eng::Log::Write("WatchAds_FinishedWatchAds_Finished");
    eng::LogLine(configItemShop.countItem);
    eng::LogLine(ToString(configItemShop.shopItemType));
    Config::BuySucces_ItemShop(configItemShop);
    if (btnWatchAds) btnWatchAds->SetInteractable(true);
    popup::SetActive(lockGroup, true);
    if (auto* view = popup ? popup->GetComponent<PVUIView>() : nullptr) view->HideView();
}

// Also runs when the popup closes without a gift; isSuccess tells the two apart.
void FreeItemPopup::OnHidden() {
    if (isSuccess && GamePlayManager::instance) GamePlayManager::instance->SetFreeItem_Success();
}
