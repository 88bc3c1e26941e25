#pragma once
// What the win and the lose popups end with alike: the action panel's reveal, and leaving the
// level once, after an interstitial when the pacing allows one.
#include "platform/Coroutine.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng
class GamePlayManager;
class PVUIButton;
class PVUIView;

namespace result_actions {

// Input blocked, the panel shown; its first button 0.1 s later (input free again from then), the
// home button 2.0 s after that.
eng::Co OpenPopup_Action(PVUIView* popupAction, PVUIButton* first, PVUIButton* home,
                         eng::GameObject* lockGroup);

// The first call blocks input and leaves through `next` of the play screen (after the
// interstitial, if one is shown); later calls do nothing.
void Leave(eng::Component& popup, bool& isLeaving, eng::GameObject* lockGroup,
           void (GamePlayManager::*next)());

}  // namespace result_actions
