/*
 * Holds the two last steps of a result popup, a timed reveal of its action buttons and an exit
 * that works once. The exit's flag belongs to the calling popup, which has to clear it for each
 * new showing.
 */
#include "play/ResultActions.h"

#include "platform/CoroutineScheduler.h"
#include "play/Adverts.h"
#include "play/GamePlayManager.h"
#include "rewards/PopupSteps.h"
#include "ui/PVUIButton.h"
#include "ui/PVUIView.h"

namespace result_actions {

eng::Co OpenPopup_Action(PVUIView* popupAction, PVUIButton* first, PVUIButton* home,
                         eng::GameObject* lockGroup) {
    popup::SetActive(lockGroup, true);
    popup::Show(popupAction);
    co_await eng::WaitForSeconds(0.1f);
    popup::Show(first);
    popup::SetActive(lockGroup, false);
    co_await eng::WaitForSeconds(2.0f);
    popup::Show(home);
}

void Leave(eng::Component& popup, bool& isLeaving, eng::GameObject* lockGroup,
           void (GamePlayManager::*next)()) {
    if (isLeaving) return;
    isLeaving = true;
    popup::SetActive(lockGroup, true);
    // The play screen is looked up when the callback runs, not when it is made, since it may be
    // gone by then.
    adverts::InterstitialThen(popup, [next] {
        if (GamePlayManager::instance) (GamePlayManager::instance->*next)();
    });
}

}  // namespace result_actions
