/*
 * Runs the end of a won level from booking to exit. ShowWinPopup stores the stars and the coins
 * owed, then starts a timed reveal that releases the input lock once the x-reward marker is
 * moving. Either claim button leads to Claim, which pays and hides the reward panel; the end of
 * that hiding opens the action panel with the two exits. The flags isClaimed_ and isVideoPending_
 * keep a second tap or a late video answer from paying twice, and lockGroup is switched on while a
 * step is under way.
 */
#include "play/WinPopup2.h"

#include <string>

#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/UI.h"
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

void WinPopup2::Start() {
    // The action panel hangs on this callback: Claim just hides the reward panel, and the finished
    // hiding brings up the exits.
    if (popupReward)
        popupReward->HideBehavior.onCallback_Completed.AddListener(
            [this] { PopupReward_HideView_Finished(); });
    if (btnClaim) btnClaim->OnPointerClickCallBack_Completed.AddListener([this] { TouchClaim(); });
    if (btnClaimxReward) {
        btnClaimxReward->OnPointerClickCallBack_Completed.AddListener(
            [this] { TouchClaimxReward(); });
        // The press stops the marker before the completed click asks for the video, so the
        // multiplier cannot move on in between.
        btnClaimxReward->OnPointerClickCallBack_Start.AddListener(
            [this] { TouchClaimxReward_Start(); });
    }
    if (btnNextLevel)
        btnNextLevel->OnPointerClickCallBack_Completed.AddListener([this] { TouchNextLevel(); });
    if (btnHome) btnHome->OnPointerClickCallBack_Completed.AddListener([this] { TouchHome(); });
}

int WinPopup2::CoinValueFor(int stars, int current) {
    switch (stars) {
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 5;
        default:
            return current;
    }
}

// The limits mirror each other around 0.5 (0.114 and 0.886, 0.24 and 0.76, 0.4 and 0.6). A value
// of 0.5 fails the first three tests and passes v < 0.6, giving 5; a value exactly on a limit
// belongs to the next zone.
int WinPopup2::XRewardAt(float v) {
    if (v < 0.114f) return 2;
    if (v < 0.24f) return 3;
    if (v < 0.4f) return 4;
    if (v < 0.6f) return 5;
    if (v < 0.76f) return 4;
    if (v < 0.886f) return 3;
    return 2;
}

// ---- booking and reveal -----------------------------------------------------------------------

void WinPopup2::ShowWinPopup(int _level, int _countStar, int /*_coinValue*/) {
    level = _level;
    countStar = _countStar;
    coinValue = CoinValueFor(countStar, coinValue);
    eng::LogLine("coinValue ", coinValue);
    xReward = 2;
    // Compared with the stars of the level won, before the new result is stored. (The selected
    // level is 1 until a level is picked or won in this run: the first win of a run would be
    // compared with level 1's stars and add nothing to the chest.)
    addStar = std::max(0, countStar - Config::LevelStar(_level));
    // The win and the coins it is owed are stored together; the claim pays them.
    Config::Transaction transaction;
    // The transaction stays open until the function returns, so an exception while the labels or
    // views are prepared also takes back the stars, the chest and the owed coins.
    Config::SetLevelStar(_level, _countStar);
    Config::SetChestCountStar(Config::GetChestCountStar() + addStar);
    Config::AddPendingReward({Owed()});
    ShowClaimLabels();
    ShowViews();
}

void WinPopup2::ShowClaimLabels() {
    if (txtClaimCoin) txtClaimCoin->text = popup::Plus(coinValue);
    if (txtClaimxRewardCoin) txtClaimxRewardCoin->text = popup::Plus(xReward * coinValue);
}

void WinPopup2::ShowViews() {
    popup::BringToFront(gameObject());
    gameObject().SetActive(true);
    // The lock stays on until the coroutine has shown the stars, so no button can be used half way
    // through the reveal.
    SetActive(lockGroup, true);
    for (eng::Component* part : std::initializer_list<eng::Component*>{
             popupReward, btnClaim, btnClaimxReward, popupAction, btnNextLevel, btnHome})
        SetActive(part, false);
    for (eng::GameObject* star : listStars) SetActive(star, false);
    if (sliderReward) sliderReward->SetValue(0);
    StartCoroutine(ShowViews_IEnumerator());
}

// With three stars the panel comes at 0.1 s, the stars at 0.5, 0.6 and 0.7 s, the video button at
// 0.8 s and the plain claim at 1.1 s.
eng::Co WinPopup2::ShowViews_IEnumerator() {
    co_await eng::WaitForSeconds(0.1f);
    Show(popupReward);
    co_await eng::WaitForSeconds(0.4f);
    // Bounded by the layout's star list as well, so a larger star count cannot index past it.
    for (int i = 0; i < countStar && i < static_cast<int>(listStars.size()); ++i) {
        if (i > 0) co_await eng::WaitForSeconds(0.1f);
        if (SoundManager::instance) SoundManager::instance->PlaySound_WinStarPop();
        Show(listStars[static_cast<size_t>(i)]);
    }
    if (countStar > 0) co_await eng::WaitForSeconds(0.1f);
    // A video is offered only for something: nothing multiplied is still nothing.
    if (coinValue > 0) Show(btnClaimxReward);
    InitSlider_Reward();
    SetActive(lockGroup, false);
    co_await eng::WaitForSeconds(0.3f);
    Show(btnClaim);
}

// ---- the x-reward marker ----------------------------------------------------------------------

void WinPopup2::InitSlider_Reward() {
    if (!sliderReward) return;
    // The loop count of -1 means the marker swings until StopMarker kills the tween; each update
    // refreshes xReward and both labels.
    engine()
        .tweens()
        .SliderValue(*sliderReward, 1.0f, 1.0f)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .OnUpdate([this] { Slider_UpdateValue(); });
}

void WinPopup2::Slider_UpdateValue() {
    if (!sliderReward) return;
    xReward = XRewardAt(sliderReward->value());
    ShowClaimLabels();
}

void WinPopup2::StopMarker() {
    if (sliderReward) engine().tweens().Kill(sliderReward->gameObject(), false);
}

// ---- claims -----------------------------------------------------------------------------------

ConfigItemShopData WinPopup2::Owed() const {
    // CollectReward finds the stored line by type and exact count, so this must give the same
    // amount at the claim as it did when the win was booked.
    return {Config::SHOPITEM::COIN, coinValue, 0};
}

void WinPopup2::Claim(int factor) {
    // Set before paying, so later taps and video answers are turned away.
    isClaimed_ = true;
    Config::CollectReward({Owed()}, factor);
    StartCoroutine(Claim_Finished());
}

void WinPopup2::TouchClaim() {
    if (isClaimed_ || isVideoPending_) return;
    SetActive(lockGroup, true);
    StopMarker();
    Claim(1);
}

void WinPopup2::TouchClaimxReward_Start() {
    if (isClaimed_) return;
    // The multiplier seen at the moment of the tap is the one paid.
    SetActive(lockGroup, true);
    StopMarker();
}

void WinPopup2::TouchClaimxReward() {
    // The plain claim may have been taken, or a video may already be running, by the time this
    // click completes.
    if (isClaimed_ || isVideoPending_ || coinValue <= 0) return;
    SetActive(lockGroup, true);
    StopMarker();
    if (!adverts::RewardReady()) {
        SetActive(lockGroup, false);
        NotificationPopup::Show("No Video Available!");
        return;
    }
    // Set before the call, because an answer given at once would otherwise clear the flag first
    // and leave it stuck on.
    isVideoPending_ = true;
    adverts::ShowReward(*this, [this](bool paid) {
        isVideoPending_ = false;
        if (isClaimed_) return;
        if (paid) {
            // The marker has stood still since the tap, so xReward still holds the value the
            // player saw.
            Claim(xReward);
            return;
        }
        SetActive(lockGroup, false);
        NotificationPopup::Show("Claim Reward Fail!");
    });
}

eng::Co WinPopup2::Claim_Finished() {
    co_await eng::WaitForSeconds(0.2f);
    // Hiding the panel triggers PopupReward_HideView_Finished, which continues to the exits.
    if (popupReward) popupReward->HideView();
}

void WinPopup2::PopupReward_HideView_Finished() {
    StartCoroutine(OpenPopup_Action());
}

// ---- the action panel -------------------------------------------------------------------------

eng::Co WinPopup2::OpenPopup_Action() {
    return result_actions::OpenPopup_Action(popupAction, btnNextLevel, btnHome, lockGroup);
}

void WinPopup2::TouchNextLevel() {
    // Both exits pass the same isLeaving_ flag, so they share one record of whether the popup is
    // being left.
    result_actions::Leave(*this, isLeaving_, lockGroup, &GamePlayManager::SetNextGame);
}

void WinPopup2::TouchHome() {
    result_actions::Leave(*this, isLeaving_, lockGroup, &GamePlayManager::SetHomeGame);
}
