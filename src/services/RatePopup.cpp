#include "services/RatePopup.h"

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
    if (wired_) return;
    wired_ = true;
    if (btnClose) btnClose->OnPointerClickCallBack_Completed.AddListener([this] { TouchClose(); });
    if (btnLike) btnLike->OnPointerClickCallBack_Completed.AddListener([this] { TouchLike(); });
    if (PVUIView* view = popup::ViewOf(popup))
        view->HideBehavior.onCallback_Completed.AddListener([this] { PopupHideView_Finished(); });
}

void RatePopup::OpenRatePopup() {
    if (ownCanvas) popup::BringToFront(*ownCanvas);
    gameObject().SetActive(true);
    Wire();
    popup::SetActive(lockGroup, false);
    popup::SetActive(popup, false);
    popup::SetActive(popup::ObjectOf(btnClose), false);
    popup::SetActive(popup::ObjectOf(btnLike), false);
    StartCoroutine(ShowParts());
}

eng::Co RatePopup::ShowParts() {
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

void RatePopup::TouchClose() {
    popup::SetActive(lockGroup, true);
    if (PVUIView* view = popup::ViewOf(popup)) view->HideView();
}

void RatePopup::PopupHideView_Finished() {
    gameObject().SetActive(false);
}
