#pragma once
// The rating popup: "like" records that the player rated and opens the game's store page (the
// RATE_LINK setting); the game counts as rated even when the page cannot be opened.
#include <string>

#include "platform/CoroutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"

class PVUIButton;

class RatePopup : public eng::Singleton<RatePopup> {
  public:
    std::string rateLinkAndorid;       // read from Config when the popup is created
    std::string rateLinkIOS;           // unused
    eng::GameObject* popup = nullptr;  // carries a PVUIView
    PVUIButton* btnClose = nullptr;
    PVUIButton* btnLike = nullptr;
    eng::GameObject* lockGroup = nullptr;
    // The canvas of its own it sits on in the play scene, raised above the popups already open
    // (the pause popup stays open under it); null in the menu, where it shares the menu's.
    eng::GameObject* ownCanvas = nullptr;

    void OpenRatePopup();
    void TouchClose();
    void TouchLike();
    void PopupHideView_Finished();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Wire();
    eng::Co ShowParts();
    bool wired_ = false;
};
