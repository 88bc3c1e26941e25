/*
 * Switches a booster button between its locked parts, its open parts and the add badge by turning
 * whole lists of objects on and off; null entries are skipped, and Start hides the badge.
 */
#include "play/ButtonItemLockManager.h"

namespace {
void SetAll(const std::vector<eng::GameObject*>& objects, bool active) {
    for (eng::GameObject* o : objects)
        if (o) o->SetActive(active);
}
}  // namespace

void ButtonItemLockManager::Start() {
    if (addObj) addObj->SetActive(false);
}

void ButtonItemLockManager::ShowButtonItem_Lock(bool isLock) {
    SetAll(listObj_Locks, isLock);
    SetAll(listObj_Opens, !isLock);
    if (addObj) addObj->SetActive(false);
}

void ButtonItemLockManager::ShowAddIcon() {
    SetAll(listObj_Locks, false);
    SetAll(listObj_Opens, false);
    if (addObj) addObj->SetActive(true);
}
