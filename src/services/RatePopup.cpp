/*
 * Runs the rating popup from opening to closing. Opening resets the parts, and a coroutine then
 * shows them in turn. From there the like button, or a star tap after a short wait, ends in
 * TouchLike, while the close button hides the view and leaves it to the hide callback to switch
 * the object off. litStars_ guards the star path: above zero, a star has been taken since the
 * popup was opened.
 */
#include "services/RatePopup.h"

#include "audio/SoundManager.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/UrlOpener.h"
#include "progress/Config.h"
#include "rewards/PopupSteps.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

void RatePopup::Awake() {
    rateLinkAndorid = Config::GetRateLink();
}

void RatePopup::Start() {
    Wire();
}

void RatePopup::Wire() {
    // Start and OpenRatePopup both come here, in either order; a second pass would add the
    // listeners twice and run a tap's handler twice.
    if (wired_) return;
    wired_ = true;
    if (btnClose) btnClose->OnPointerClickCallBack_Completed.AddListener([this] { TouchClose(); });
    if (btnLike) btnLike->OnPointerClickCallBack_Completed.AddListener([this] { TouchLike(); });
    for (size_t i = 0; i < listStars.size(); ++i)
        if (listStars[i])
            listStars[i]->OnPointerClickCallBack_Start.AddListener(
                [this, count = int(i) + 1] { TouchStar(count); });
    if (PVUIView* view = popup::ViewOf(popup))
        view->HideBehavior.onCallback_Completed.AddListener([this] { PopupHideView_Finished(); });
}

void RatePopup::OpenRatePopup() {
    popup::BringToFront(gameObject());
    gameObject().SetActive(true);
    Wire();
    popup::SetActive(lockGroup, false);
    popup::SetActive(popup, false);
    popup::SetActive(popup::ObjectOf(btnClose), false);
    popup::SetActive(popup::ObjectOf(btnLike), false);
    // Also sets litStars_ back to 0, without which a reopened popup would ignore star taps.
    LightStars(0);
    StartCoroutine(ShowParts());
}

eng::Co RatePopup::ShowParts() {
    // The waits add up: the panel shows at 0.01 s, the close button at 0.40 s and the like button
    // at 0.50 s.
    co_await eng::WaitForSeconds(0.01f);
    popup::Show(popup);
    co_await eng::WaitForSeconds(0.39f);
    popup::Show(popup::ObjectOf(btnClose));
    co_await eng::WaitForSeconds(0.1f);
    popup::Show(popup::ObjectOf(btnLike));
}

void RatePopup::TouchLike() {
    // Rated first: a store page that cannot be opened does not undo it.
    Config::SetRate();
    eng::UrlOpener::Open(rateLinkAndorid);
    gameObject().SetActive(false);
}

void RatePopup::TouchStar(int count) {
    if (litStars_ > 0) return;  // rated already, the popup is about to go
    // For count = 4 the loop below takes indexes 0 to 2, with delays of 0, 0.05 and 0.1 s; for
    // count = 1 it does nothing.
    LightStars(count);
    // The tapped star punches as a button does; the ones before it pop in turn up to it.
    for (int i = 0; i + 1 < count && !Config::isReducedMotion; ++i)
        if (PVUIButton* star = listStars[size_t(i)])
            engine()
                .tweens()
                .PunchScale(star->gameObject().transform(), {0.25f, 0.25f, 0}, 0.3f)
                .SetDelay(0.05f * float(i))
                .SetUpdate(true);
    if (SoundManager::instance) SoundManager::instance->PlaySound_WinStarPop();
    popup::SetActive(lockGroup, true);
    StartCoroutine(RateAfterStarsShown());
}

void RatePopup::LightStars(int count) {
    litStars_ = count;
    for (size_t i = 0; i < listStars.size(); ++i)
        if (auto* image = listStars[i] ? listStars[i]->GetComponent<eng::Image>() : nullptr)
            image->sprite = int(i) < count ? sprite_StarOn : sprite_StarOff;
}

eng::Co RatePopup::RateAfterStarsShown() {
    // Waits in real time, so a slowed or stopped game clock does not hold the rating back.
    co_await eng::WaitForSecondsRealtime(kStarsShownFor);
    TouchLike();
}

void RatePopup::TouchClose() {
    popup::SetActive(lockGroup, true);
    if (PVUIView* view = popup::ViewOf(popup)) view->HideView();
}

void RatePopup::PopupHideView_Finished() {
    gameObject().SetActive(false);
}
