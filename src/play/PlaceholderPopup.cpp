/*
 * Shows a titled panel whose buttons run actions supplied from outside. OpenPopup wires the
 * buttons on first use and shows the optional ones that have an action; each click then goes
 * through Run.
 */
#include "play/PlaceholderPopup.h"

#include "platform/UI.h"
#include "play/SoundManager.h"
#include "progress/PopupSteps.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

void PlaceholderPopup::Wire() {
    if (wired_) return;
    wired_ = true;
    // Holds the addresses of the members, not copies, so a click runs whatever action is set at
    // that moment, even one assigned after wiring.
    const std::pair<PVUIButton*, std::function<void()>*> wiring[] = {
        {btnClose, &onClose}, {btnNext, &onNext}, {btnReplay, &onReplay}, {btnRevive, &onRevive}};
    for (auto [button, action] : wiring)
        if (button)
            button->OnPointerClickCallBack_Completed.AddListener(
                [this, action = action, close = button == btnClose || button == btnRevive] {
                    Run(*action, close);
                });
}

void PlaceholderPopup::OpenPopup(const std::string& title, const std::string& detail) {
    Wire();
    if (txtTitle) txtTitle->text = title;
    if (txtDetail) txtDetail->text = detail;
    popup::BringToFront(gameObject());
    // Checked at each opening, so actions should be set before it. The close button is left out,
    // as it works without an action.
    for (auto [button, action] : {std::pair{btnNext, &onNext}, std::pair{btnReplay, &onReplay},
                                  std::pair{btnRevive, &onRevive}})
        if (button) button->gameObject().SetActive(static_cast<bool>(*action));
    gameObject().SetActive(true);
    if (SoundManager::instance) SoundManager::instance->PlaySound_Popup();
    if (popup) popup->ShowView();
}

void PlaceholderPopup::ClosePopup() {
    gameObject().SetActive(false);
}

bool PlaceholderPopup::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void PlaceholderPopup::Run(const std::function<void()>& action, bool close) {
    // Only close and revive hide the popup; next and replay leave it up. Hiding comes first, so an
    // action may open the popup again.
    if (close) ClosePopup();
    if (action) action();
}
