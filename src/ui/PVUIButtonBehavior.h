#pragma once
// The click animation of one PVUIButton: a punch or a state change played from the button's
// start values, or nothing ("animator": the layout animates the button itself).
#include <functional>
#include <optional>

#include "platform/UIAnimation.h"

class PVUIButton;

struct PVUIButtonBehavior {
    enum class ButtonAnimationType { Punch = 0, State = 1, Animator = 2 };

    ButtonAnimationType animationType = ButtonAnimationType::Punch;
    // After a state animation played with callbacks, put the button back to its start values.
    bool isType_State_Reset = false;
    eng::UIAnimationPreset uiAnimationData;
    std::optional<eng::UIAnimation> PunchAnimation;  // last copy made for a punch
    std::optional<eng::UIAnimation> StateAnimation;  // last copy made for a state
    PVUIButton* pVButton = nullptr;                  // the button last animated

    // Punch and state: makes a fresh copy of the preset and returns its total duration.
    // Animator: 0.
    float GetTotalDuration();
    void PlayAnimation(PVUIButton& button);
    // Plays the animation, then, on the toolkit's global runner (it outlives the button): waits
    // the start delay, calls onStart, waits the rest of the animation + 0.1 s, resets the button
    // after a state animation when isType_State_Reset is set, and calls onComplete. A missing or
    // disabled record calls neither.
    void PlayAnimation(PVUIButton& button, std::function<void()> onStart,
                       std::function<void()> onComplete);

  private:
    std::optional<eng::UIAnimation>* Current();
};
