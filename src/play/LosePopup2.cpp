/*
 * Runs the lose screen in two stages, a revive offer and an action panel with restart and home.
 * ShowLosePopup picks the stage to start with. A paid video or enough coins leads to Revive, while
 * declining only hides the offer panel. When that panel has hidden, PopupReward_HideView_Finished
 * reads rewardAction to either close the popup or open the action panel. isOfferOpen_ lets the
 * offer be settled once, isVideoPending_ blocks its buttons while a video is out, and isLeaving_
 * lets a single exit through.
 */
#include "play/LosePopup2.h"

#include "audio/SoundManager.h"
#include "board/GameLevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "play/Adverts.h"
#include "play/GamePlayManager.h"
#include "play/ResultActions.h"
#include "progress/Config.h"
#include "rewards/PopupSteps.h"
#include "services/NotificationPopup.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

using popup::SetActive;
using popup::Show;

void LosePopup2::Start() {
    if (popupReward)
        popupReward->HideBehavior.onCallback_Completed.AddListener(
            [this] { PopupReward_HideView_Finished(); });
    const std::pair<PVUIButton*, void (LosePopup2::*)()> handlers[] = {
        {btnContinue_Video, &LosePopup2::TouchContinue_Video},
        {btnContinue_Coin, &LosePopup2::TouchContinue_Coin},
        {btnNoThanks, &LosePopup2::TouchNoThank},
        {btnRestart, &LosePopup2::TouchRestart},
        {btnHome, &LosePopup2::TouchHome}};
    WireClicks(this, handlers);
}

void LosePopup2::ShowLosePopup(int _level, bool _isRevive) {
    if (SoundManager::instance) SoundManager::instance->PlaySound_GameOver();
    level = _level;
    isRevive = _isRevive;
    // Reset for each showing, since an earlier revive leaves REVIVE behind and the action panel
    // would then not follow a decline.
    rewardAction = REWARD_ACTION::CLOSE;
    isLeaving_ = false;
    popup::BringToFront(gameObject());
    gameObject().SetActive(true);
    SetActive(lockGroup, true);
    // Both stages are hidden up front, as parts shown last time would otherwise still be up.
    for (eng::Component* part :
         std::initializer_list<eng::Component*>{popupReward, btnContinue_Video, btnContinue_Coin,
                                                btnNoThanks, popupAction, btnRestart, btnHome})
        SetActive(part, false);
    // With isRevive true the offer is skipped, and its touch handlers return at once because this
    // flag is false.
    isOfferOpen_ = !isRevive;
    StartCoroutine(isRevive ? OpenPopup_Action() : ShowViews());
}

eng::Co LosePopup2::ShowViews() {
    co_await eng::WaitForSeconds(0.1f);
    Show(popupReward);
    // The extra wait belongs to the video button: without it the coin button shows at 0.2 s and
    // the decline at 2.7 s, with it at 0.3 s and 2.8 s.
    if (Config::CheckDaily_FreeRevive()) {
        co_await eng::WaitForSeconds(0.1f);
        Show(btnContinue_Video);
    }
    co_await eng::WaitForSeconds(0.1f);
    Show(btnContinue_Coin);
    SetActive(lockGroup, false);
    co_await eng::WaitForSeconds(2.5f);
    Show(btnNoThanks);
}

void LosePopup2::Revive() {
    isOfferOpen_ = false;
    // Must be set before the panel hides, because the hide callback reads it to choose between
    // closing and the action panel.
    rewardAction = REWARD_ACTION::REVIVE;
    StopAllCoroutines();  // the rest of the offer is not shown any more
    // A panel not shown yet has no hide to wait for: the popup goes at once.
    const bool hides = popupReward && popupReward->gameObject().activeInHierarchy();
    if (hides) popupReward->HideView();
    if (GameLevelManager::instance) GameLevelManager::instance->Revive();
    if (GamePlayManager::instance) GamePlayManager::instance->SetRevive_Success();
    if (!hides) gameObject().SetActive(false);
}

void LosePopup2::TouchContinue_Video() {
    if (!isOfferOpen_ || isVideoPending_) return;
    SetActive(lockGroup, true);
    if (!adverts::RewardReady()) {
        SetActive(lockGroup, false);
        NotificationPopup::Show("No Video Available!");
        return;
    }
    isVideoPending_ = true;
    adverts::ShowReward(*this, [this](bool paid) {
        isVideoPending_ = false;
        // A result that comes in after the offer has closed is dropped, so it cannot revive.
        if (!isOfferOpen_) return;
        if (paid) {
            eng::Log::Write("111111111111111111111111111");
            Revive();
            Config::SetDaily_FreeRevive();
            return;
        }
        // The offer is still open after an unpaid video, so the lock is lifted for another try or
        // for coins.
        SetActive(lockGroup, false);
        NotificationPopup::Show("Revive Fail!");
    });
}

void LosePopup2::TouchContinue_Coin() {
    if (!isOfferOpen_ || isVideoPending_) return;
    // The exact price is enough: at a price of 100, a player with 100 coins revives and keeps 0,
    // while one with 99 gets the shop.
    if (Config::currCoin >= Config::PRICE_COIN_REVIVE) {
        Config::SetCoin(Config::currCoin - Config::PRICE_COIN_REVIVE);
        Revive();
        return;
    }
    // The offer stays under the shop: a player who buys coins can tap again.
    if (GamePlayManager::instance) GamePlayManager::instance->OpenShopPopup();
}

void LosePopup2::TouchNoThank() {
    if (!isOfferOpen_ || isVideoPending_) return;
    isOfferOpen_ = false;
    // This lock stays on through the hide and into the action panel, which lifts it once its first
    // button is shown.
    SetActive(lockGroup, true);
    rewardAction = REWARD_ACTION::CLOSE;
    if (popupReward) popupReward->HideView();
}

void LosePopup2::PopupReward_HideView_Finished() {
    eng::Log::Write("PopupReward_HideView_FinishedPopupReward_HideView_Finished");
    if (rewardAction == REWARD_ACTION::CLOSE)
        StartCoroutine(OpenPopup_Action());
    else
        gameObject().SetActive(false);
}

eng::Co LosePopup2::OpenPopup_Action() {
    return result_actions::OpenPopup_Action(popupAction, btnRestart, btnHome, lockGroup);
}

void LosePopup2::TouchRestart() {
    // Restart and home share isLeaving_, so the first of them to be tapped wins.
    result_actions::Leave(*this, isLeaving_, lockGroup, &GamePlayManager::SetReplayGame);
}

void LosePopup2::TouchHome() {
    result_actions::Leave(*this, isLeaving_, lockGroup, &GamePlayManager::SetHomeGame);
}
