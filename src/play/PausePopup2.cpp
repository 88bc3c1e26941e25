/*
 * Runs the pause panel, its three ways out and its setting switches. Opening locks input and
 * reveals the panel from a coroutine, and the panel's show callback lifts the lock. Closing hides
 * the panel and resumes play from the hide callback. Restart and home do not hide it: they go
 * through Leave, which reads stateClosePopup to pick the scene. isLeaving_ is shared by all three
 * exits, so only the first tap counts until the next opening.
 */
#include "play/PausePopup2.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "play/Adverts.h"
#include "play/GamePlayManager.h"
#include "progress/Config.h"
#include "rewards/PopupSteps.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

using popup::SetActive;
using popup::Show;

void PausePopup2::Start() {
    if (popup) {
        popup->ShowBehavior.onCallback_Completed.AddListener([this] { ShowView_Finished(); });
        popup->HideBehavior.onCallback_Completed.AddListener([this] { HideView_Finished(); });
    }
    const std::pair<PVUIButton*, void (PausePopup2::*)()> handlers[] = {
        {btnHome, &PausePopup2::TouchHome},   {btnRestart, &PausePopup2::TouchRestart},
        {btnClose, &PausePopup2::TouchClose}, {btnSound, &PausePopup2::TouchSound},
        {btnMusic, &PausePopup2::TouchMusic}, {btnRate, &PausePopup2::TouchRate}};
    WireClicks(this, handlers);
    ShowIconMusic();
    ShowIconSound();
}

void PausePopup2::OpenPausePopup(int _level) {
    level = _level;
    stateClosePopup = STATE_CLOSEPOPUP::CONTINNUE;
    // No exit clears this flag, so without the reset a reopened popup would ignore close, restart
    // and home.
    isLeaving_ = false;
    popup::BringToFront(gameObject());
    gameObject().SetActive(true);
    // Start draws the icons too, but the settings may have changed between two openings.
    ShowIconMusic();
    ShowIconSound();
    if (SoundManager::instance) SoundManager::instance->PlaySound_Popup();
    // Stays on until ShowView_Finished, so taps wait for the panel's show animation to end.
    SetActive(lockGroup, true);
    StartCoroutine(ShowViews());
}

eng::Co PausePopup2::ShowViews() {
    // Both parts start hidden; the panel shows at 0.1 s and the close button at 0.3 s.
    SetActive(popup, false);
    SetActive(btnClose, false);
    co_await eng::WaitForSeconds(0.1f);
    Show(popup);
    co_await eng::WaitForSeconds(0.2f);
    Show(btnClose);
}

void PausePopup2::ShowView_Finished() {
    SetActive(lockGroup, false);
}

void PausePopup2::ShowIconSound() {
    if (iconSound) iconSound->sprite = Config::isSound ? soundOn : soundOff;
}

void PausePopup2::ShowIconMusic() {
    if (iconMusic) iconMusic->sprite = Config::isMusic ? musicOn : musicOff;
}

void PausePopup2::TouchClose() {
    if (isLeaving_) return;
    isLeaving_ = true;
    stateClosePopup = STATE_CLOSEPOPUP::CONTINNUE;
    SetActive(lockGroup, true);
    // The opening may still be under way: its show would cancel this hide, and play would never
    // resume.
    StopAllCoroutines();
    if (popup) popup->HideView();
}

void PausePopup2::HideView_Finished() {
    // Only the resume path hides the panel.
    engine().time.timeScale = 1;
    if (GamePlayManager::instance) GamePlayManager::instance->SetUnPause();
    gameObject().SetActive(false);
    engine().time.timeScale = 1;
}

void PausePopup2::Leave() {
    // Set before the check for a play screen, so time runs again even when there is none to leave
    // through.
    engine().time.timeScale = 1;
    GamePlayManager* gpm = GamePlayManager::instance;
    if (!gpm) return;
    // Only TouchHome and TouchRestart lead here, so any state but HOME means a replay.
    if (stateClosePopup == STATE_CLOSEPOPUP::HOME)
        gpm->SetHomeGame();
    else
        gpm->SetReplayGame();
}

void PausePopup2::TouchRestart() {
    if (isLeaving_) return;
    isLeaving_ = true;
    // Stored before the interstitial step, since Leave reads it only when that step calls back.
    stateClosePopup = STATE_CLOSEPOPUP::RESTART;
    SetActive(lockGroup, true);
    adverts::InterstitialThen(*this, [this] { Leave(); });
}

void PausePopup2::TouchHome() {
    if (isLeaving_) return;
    isLeaving_ = true;
    stateClosePopup = STATE_CLOSEPOPUP::HOME;
    SetActive(lockGroup, true);
    // A player below level 2 goes home without an interstitial.
    if (Config::currLevel >= Config::interstitialAd_levelShowAd)
        adverts::InterstitialThen(*this, [this] { Leave(); });
    else
        Leave();
}

void PausePopup2::TouchSound() {
    // The icon is drawn from Config::isSound, so the new value has to be stored before
    // ShowIconSound.
    Config::SetSound(!Config::isSound);
    ShowIconSound();
}

void PausePopup2::TouchMusic() {
    Config::SetMusic(!Config::isMusic);
    // Takes no value, so it has to come after SetMusic has stored the new setting.
    MusicManager::FollowMusicSetting();
    ShowIconMusic();
}

void PausePopup2::TouchRate() {
    // The pause popup is neither closed nor locked here and keeps its state under the rating
    // popup.
    if (GamePlayManager::instance) GamePlayManager::instance->OpenRatePopup();
}
