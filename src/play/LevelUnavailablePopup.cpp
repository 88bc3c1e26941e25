/*
 * Shows a notice with a title and a detail text and reports its dismissal through onClose.
 * OpenPopup hooks the button on first use, then fills the texts and shows the panel.
 */
#include "play/LevelUnavailablePopup.h"

#include "audio/SoundManager.h"
#include "platform/UI.h"
#include "rewards/PopupSteps.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

void LevelUnavailablePopup::Wire() {
    if (wired_) return;
    wired_ = true;
    if (btnClose)
        btnClose->OnPointerClickCallBack_Completed.AddListener([this] {
            // The notice is hidden first, so an onClose that opens it again is not undone. onClose
            // is read at the click and may be set after wiring.
            ClosePopup();
            if (onClose) onClose();
        });
}

void LevelUnavailablePopup::OpenPopup(const std::string& title, const std::string& detail) {
    Wire();
    if (txtTitle) txtTitle->text = title;
    if (txtDetail) txtDetail->text = detail;
    popup::BringToFront(gameObject());
    gameObject().SetActive(true);
    if (SoundManager::instance) SoundManager::instance->PlaySound_Popup();
    if (popup) popup->ShowView();
}

void LevelUnavailablePopup::ClosePopup() {
    gameObject().SetActive(false);
}

bool LevelUnavailablePopup::IsOpen() const {
    return gameObject().activeInHierarchy();
}
