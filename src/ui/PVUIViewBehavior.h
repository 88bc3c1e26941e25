#pragma once
// The show or the hide settings of one PVUIView: which preset it plays and who hears of it.
#include <optional>

#include "platform/Event.h"
#include "platform/UIAnimation.h"

struct PVUIViewBehavior {
    eng::UIAnimationPreset uIAnimationData;     // set in the screen layout
    std::optional<eng::UIAnimation> Animation;  // the copy Init makes; none without a preset
    eng::CallbackList onCallback_Start;         // the animation's start delay has passed
    eng::CallbackList onCallback_Completed;     // the animation is over

    // Replaces Animation with a fresh copy of the preset's record.
    void Init() {
        if (uIAnimationData)
            Animation = uIAnimationData->Copy();
        else
            Animation.reset();
    }
    bool IsEnabled() const { return Animation && Animation->IsEnabled(); }
};
