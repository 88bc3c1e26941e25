#pragma once
// What a popup needs of the screen under it: open the screen's reward popup, its shop or its
// star chest, and hear that a popup has hidden or that the booster counts changed. The screens
// that host popups (the menu, the play screen) implement it and register themselves while they
// are active; a popup asks the current host and names no screen. Without a host (a popup shown
// alone, as in the showcase and in tests) a popup does what it can by itself.
//
// It sits beside the UI parts rather than beside one family of popups: the reward popups, the
// shop and the settings all reach it, and none of them has to include another's folder for it.
#include <vector>

struct ConfigItemShopData;

class PopupHost {
  public:
    // The active host, or null.
    static PopupHost* current;
    // A screen registers itself when it becomes active and unregisters when it stops; a host
    // that is not the current one leaves the current one alone.
    static void Register(PopupHost& host);
    static void Unregister(PopupHost& host);

    // Opens the screen's reward popup with these prizes (the screen sets the game state first).
    virtual void OpenRewardPopup(const std::vector<ConfigItemShopData>& list,
                                 bool isShowCollectx2) = 0;
    // Opens the screen's shop (a popup that finds the player short of coins).
    virtual void OpenShopPopup() = 0;
    // Opens the screen's star chest.
    virtual void OpenChestPopup(bool isFullStar) = 0;
    // The reward popup has hidden.
    virtual void SetRewardPpopup_Finished() = 0;
    // A popup opened over the screen (the spin wheel, the piggy bank) has hidden.
    virtual void CloseShopSucces() = 0;
    // The star chest has hidden.
    virtual void CloseChestPopup() = 0;
    // The player's booster counts changed: the screen shows the new ones.
    virtual void SetUpdate_CountItem() = 0;

  protected:
    ~PopupHost() = default;
};
