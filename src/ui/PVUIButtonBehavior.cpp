/*
 * Copies a button's click animation from its preset and plays it. Current maps the animation type
 * to one of two slots, and both GetTotalDuration and PlayAnimation refill that slot from the
 * preset, so changes made to a slot do not last into the next play. The overload with callbacks
 * plays the same way and then leaves their timing to a coroutine on the engine's runner.
 */
#include "ui/PVUIButtonBehavior.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "ui/PVUIButton.h"

std::optional<eng::UIAnimation>* PVUIButtonBehavior::Current() {
    switch (animationType) {
        case ButtonAnimationType::Punch:
            return &PunchAnimation;
        case ButtonAnimationType::State:
            return &StateAnimation;
        case ButtonAnimationType::Animator:
            break;
    }
    return nullptr;
}

float PVUIButtonBehavior::GetTotalDuration() {
    auto* slot = Current();
    if (!slot) return 0;
    if (uiAnimationData)
        *slot = uiAnimationData->Copy();
    else
        slot->reset();
    return *slot ? (*slot)->TotalDuration() : 0;
}

void PVUIButtonBehavior::PlayAnimation(PVUIButton& button) {
    pVButton = &button;
    auto* slot = Current();
    if (!slot) return;  // animator: the layout animates the button
    if (uiAnimationData)
        *slot = uiAnimationData->Copy();
    else
        slot->reset();
    if (!*slot) return;
    const eng::UIAnimation& a = **slot;
    if (animationType == ButtonAnimationType::State) {
        button.StopAnimations(eng::UIAnimationType::State);
        button.PlayStateMove(a);
        button.PlayStateRotate(a);
        button.PlayStateScale(a);
        button.PlayStateFade(a);
        return;
    }
    button.StopAnimations(eng::UIAnimationType::Punch);
    // An interrupted punch can leave the button off its start values, and a new one from there
    // would let quick clicks shift it. Channels that this animation does not use are left alone.
    if (a.move.enabled) button.ResetPosition();
    if (a.rotate.enabled) button.ResetRotation();
    if (a.scale.enabled) button.ResetScale();
    button.PlayPunchMove(a);
    button.PlayPunchRotate(a);
    button.PlayPunchScale(a);
}

namespace {

// The animation comes by value and the button by handle, because the waits can outlast both the
// slot's content and the button.
eng::Co InvokeCallbacks(eng::Engine& engine, eng::ObjectHandle buttonObject, eng::UIAnimation a,
                        bool resetState, std::function<void()> onStart,
                        std::function<void()> onComplete) {
    const float delay = a.StartDelay();
    co_await PVUIWait(delay);
    if (onStart) onStart();
    // The total includes the start delay. With a delay of 0.2 s and a total of 0.5 s, onStart
    // comes at 0.2 s and onComplete 0.4 s later.
    const float rest = a.TotalDuration() - delay + 0.1f;
    co_await PVUIWait(rest);
    eng::LogLine("InvokeCallbacks:", rest);
    // The reset comes before onComplete, so the handler finds the button at its start values; if
    // the button is gone, only the reset is skipped.
    if (resetState)
        if (eng::GameObject* go = engine.Resolve(buttonObject))
            if (auto* b = go->GetComponent<PVUIButton>()) b->ResetToStartValues();
    if (onComplete) onComplete();
}

}  // namespace

void PVUIButtonBehavior::PlayAnimation(PVUIButton& button, std::function<void()> onStart,
                                       std::function<void()> onComplete) {
    PlayAnimation(button);
    auto* slot = Current();
    if (!slot || !*slot || !(*slot)->IsEnabled()) return;
    const bool resetState = animationType == ButtonAnimationType::State && isType_State_Reset;
    eng::Engine& engine = button.engine();
    engine.coroutines.Start(InvokeCallbacks(engine, button.gameObject().handle(), **slot,
                                            resetState, std::move(onStart), std::move(onComplete)),
                            nullptr);
}
