/*
 * Counts an advert down, or waits for a purchase choice, and hands one yes or no to done. The
 * buttons, Escape and the end of a rewarded countdown all go through Finish, which destroys the
 * dialog and answers; OnDestroy answers only if none of them did. The kind must be set before
 * Awake, which takes the countdown length from it.
 */
#include "monetisation/StandInDialog.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/UI.h"

void StandInDialog::Awake() {
    engine().DontDestroyOnLoad(gameObject());  // a scene change behind it does not close it
    secondsLeft_ = kind == Kind::Interstitial ? kInterstitialSeconds
                   : kind == Kind::Rewarded   ? kRewardedSeconds
                                              : 0;
    if (btnClose) btnClose->onClick.AddListener([this] { Finish(kind == Kind::Interstitial); });
    if (btnBuy) btnBuy->onClick.AddListener([this] { Finish(true); });
    if (btnCancel) btnCancel->onClick.AddListener([this] { Finish(false); });
    ShowCountdown();
}

void StandInDialog::Update() {
    if (answered_ || secondsLeft_ <= 0) return;
    // Clamped so that the end is exactly 0, which the comparisons rely on: 0.01 s left minus a
    // 0.02 s frame gives 0, not -0.01.
    secondsLeft_ = std::max(0.0f, secondsLeft_ - engine().time.unscaledDeltaTime);
    ShowCountdown();
    if (secondsLeft_ == 0 && kind == Kind::Rewarded) Finish(true);
}

void StandInDialog::ShowCountdown() {
    if (kind == Kind::Interstitial && btnClose) {
        btnClose->interactable = secondsLeft_ == 0;
        // A button that cannot be pressed yet looks faded.
        if (auto* look = btnClose->GetComponent<eng::Image>())
            look->color = look->color->WithAlpha(btnClose->interactable ? 1.0f : 0.45f);
    }
    if (!txtCountdown) return;
    // Rounded up, so 2.1 s shows 3 and the text reaches its final form only at 0.
    const int whole = static_cast<int>(std::ceil(secondsLeft_));
    if (kind == Kind::Interstitial)
        txtCountdown->text =
            whole > 0 ? "Close in " + std::to_string(whole) : "You may close the advert";
    else
        txtCountdown->text = whole > 0 ? "Reward in " + std::to_string(whole) : "Reward earned";
}

void StandInDialog::Finish(bool positive) {
    if (answered_) return;
    engine().Destroy(gameObject());
    Answer(positive);
}

void StandInDialog::Answer(bool positive) {
    // Set before the callback runs, so a Finish called from inside it does nothing.
    answered_ = true;
    if (auto answer = std::move(done)) answer(positive);
}

void StandInDialog::OnDestroy() {
    // Taken down from outside (the game ends): the plugin still hears of it, as closed early.
    if (!answered_) Answer(kind == Kind::Interstitial);
}
