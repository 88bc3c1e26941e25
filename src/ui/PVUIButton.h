#pragma once
// PVUIButton: a tappable control that plays a click animation, reports the click at its start
// and at its end, and stops double taps on itself (AllowMultipleClicks off) and across every
// button of the game (BlockAllButtonClicks on) for the length of the click animation.
//
// The game-wide lock is released by a sequence on the global runner, not by the button, so it
// ends on time even when the button that set it is deactivated or destroyed meanwhile (a lock
// owned by the button would leave every button of the game dead).
//
// Waits run on real time when eng::UIAnimSettings::ignoreTimeScale is set, else on game time.
#include <cstddef>
#include <utility>

#include "platform/Coroutine.h"
#include "platform/Event.h"
#include "platform/UIAnimation.h"
#include "ui/PVUIButtonBehavior.h"

namespace eng {
class Button;
}

class PVUIButton : public eng::UIAnimComponent {
  public:
    bool AllowMultipleClicks = false;
    bool BlockAllButtonClicks = true;

    bool UseOnPointerClick = false;
    PVUIButtonBehavior OnPointerClick_PVUIButtonBehavior;
    eng::CallbackList OnPointerClickCallBack_Start;
    eng::CallbackList OnPointerClickCallBack_Completed;
    bool UseOnPointerDown = false;
    eng::CallbackList OnPointerDownCallBack;
    bool UseOnPointerUp = false;
    eng::CallbackList OnPointerUpCallBack;

    // The interactable flag of the standard button on the same object (added when the button
    // wakes if the layout has none).
    bool Interactable();
    void SetInteractable(bool on);

    void DisableButton();
    void EnableButton();
    // Only while interactable: non-interactable now, interactable again after `duration`.
    void DisableButton(float duration);
    // Blocks every PVUIButton for `duration`.
    void DisableAllPVUIButton(float duration);
    // OnPointerClickCallBack_Completed after `duration`.
    void CallBack_OnPointerClick_Completed(float duration);

    void OnPointerClick(const eng::PointerEventData&) override;
    void OnPointerDown(const eng::PointerEventData&) override;
    void OnPointerUp(const eng::PointerEventData&) override;
    void TouchClick() {}

    bool IsReEnablePending() const { return reEnableCoroutine != 0; }
    bool IsClickLockRunning() const;

  protected:
    void OnUIAwake() override { ButtonCache(); }  // before any pointer event reaches the object
    void Start() override;
    void OnDisable() override;

  private:
    eng::Co ReEnableAfter(float duration);
    eng::Co FireCompletedAfter(float duration);
    eng::Button* ButtonCache();

    eng::CoroutineId reEnableCoroutine = 0;
    eng::CoroutineId clickLockCoroutine = 0;  // on the global runner
    eng::Button* buttonCache = nullptr;
};

// A wait of the button framework: real time when the toolkit ignores the time scale.
eng::Co PVUIWait(float seconds);

// Has each listed button call its owner's handler when the button's click has finished;
// a button that is not set is skipped.
template <class Owner, std::size_t N>
void WireClicks(Owner* owner, const std::pair<PVUIButton*, void (Owner::*)()> (&handlers)[N]) {
    for (const auto& entry : handlers)
        if (PVUIButton* button = entry.first)
            button->OnPointerClickCallBack_Completed.AddListener(
                [owner, handler = entry.second] { (owner->*handler)(); });
}
