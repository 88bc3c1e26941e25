/*
 * Keeps the settings popup in step with Config: a switch flips the stored value, and ShowIcons
 * then redraws from Config, so the popup holds no copy that could differ. Leaving goes through
 * Close, which notes the reason in stateClosePopup and starts the hide. The view's hide callback
 * reads that reason, raises the rate event if it applies and switches the object off.
 */
#include "services/SettingPopup.h"

#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "platform/UI.h"
#include "progress/Config.h"
#include "rewards/PopupSteps.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

eng::Event<> SettingPopup::onRateRequested;

void SettingPopup::Start() {
    Wire();
}

void SettingPopup::Wire() {
    if (wired_) return;
    wired_ = true;
    // The handlers share one signature, so a button and its handler fit in one row; a further
    // button needs a row here to be wired.
    const std::pair<PVUIButton*, void (SettingPopup::*)()> handlers[] = {
        {btnClose, &SettingPopup::TouchClose},
        {btnSound, &SettingPopup::TouchSound},
        {btnMusic, &SettingPopup::TouchMusic},
        {btnReducedMotion, &SettingPopup::TouchReducedMotion},
        {btnRate, &SettingPopup::TouchRate}};
    WireClicks(this, handlers);
    if (PVUIView* view = popup::ViewOf(popup))
        view->HideBehavior.onCallback_Completed.AddListener([this] { PopupHideView_Finished(); });
}

void SettingPopup::OpenSettingPopup() {
    gameObject().SetActive(true);
    Wire();  // opened before its first frame: the buttons work at once
    InitViews();
    StartCoroutine(InitViews_ShowView());
}

void SettingPopup::InitViews() {
    if (SoundManager::instance) SoundManager::instance->PlaySound_Popup();
    popup::SetActive(lockGroup, false);
    // Hidden here so that the coroutine can bring them in: the panel at 0.01 s, the close button
    // at 0.40 s.
    popup::SetActive(popup, false);
    popup::SetActive(popup::ObjectOf(btnClose), false);
    popup::SetActive(popup::ObjectOf(btnSound), true);
    popup::SetActive(popup::ObjectOf(btnMusic), true);
    ShowIcons();
}

eng::Co SettingPopup::InitViews_ShowView() {
    co_await eng::WaitForSeconds(0.01f);
    popup::Show(popup);
    co_await eng::WaitForSeconds(0.39f);
    popup::Show(popup::ObjectOf(btnClose));
}

void SettingPopup::ShowIcons() {
    const auto show = [](eng::Image* icon, const eng::SpritePtr& sprite) {
        if (!icon) return;
        icon->sprite = sprite;
        // The native size comes from the sprite, so it is applied after the sprite is set; on and
        // off pictures may differ in size.
        icon->SetNativeSize();
    };
    show(icon_Sound, Config::isSound ? sprite_SoundOn : sprite_SoundOff);
    show(icon_Music, Config::isMusic ? sprite_MusicOn : sprite_MusicOff);
    if (txtReducedMotion)
        txtReducedMotion->text =
            Config::isReducedMotion ? "Reduced motion: On" : "Reduced motion: Off";
}

void SettingPopup::TouchSound() {
    Config::SetSound(!Config::isSound);
    ShowIcons();
}

void SettingPopup::TouchMusic() {
    Config::SetMusic(!Config::isMusic);
    // This call is given no value, so the setting has to be changed before it.
    MusicManager::FollowMusicSetting();
    ShowIcons();
}

void SettingPopup::TouchReducedMotion() {
    Config::SetReducedMotion(!Config::isReducedMotion);
    ShowIcons();
}

void SettingPopup::Close(STATE_CLOSEPOPUP state) {
    // Set before the hide starts, because the hide callback reads it. Both ways out write it, so a
    // RATE from an earlier visit cannot raise the event again after a plain close.
    stateClosePopup = state;
    popup::SetActive(lockGroup, true);
    if (PVUIView* view = popup::ViewOf(popup)) view->HideView();
}

void SettingPopup::TouchClose() {
    Close(STATE_CLOSEPOPUP::CLOSE);
}

void SettingPopup::TouchRate() {
    Close(STATE_CLOSEPOPUP::RATE);
}

void SettingPopup::PopupHideView_Finished() {
    // Listeners run while this object is still active; it is switched off after they return.
    if (stateClosePopup == STATE_CLOSEPOPUP::RATE) onRateRequested.Invoke();
    gameObject().SetActive(false);
}
