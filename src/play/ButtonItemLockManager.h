#pragma once
// The locked and open looks of one booster button: before its booster is unlocked the lock
// parts show (a padlock and the like), afterwards the open parts; `addObj` is an "add" badge.
#include <vector>

#include "platform/GameObject.h"

class ButtonItemLockManager : public eng::Component {
  public:
    std::vector<eng::GameObject*> listObj_Opens;
    std::vector<eng::GameObject*> listObj_Locks;
    eng::GameObject* addObj = nullptr;

    void ShowButtonItem_Lock(bool isLock);
    // Only the add badge; nothing in the game calls it.
    void ShowAddIcon();

  protected:
    void Start() override;
};
