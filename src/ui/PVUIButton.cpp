#include "ui/PVUIButton.h"

#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/UI.h"
#include "ui/ButtonLook.h"
#include "ui/CoinFly.h"
#include "ui/SettingPVUIButton.h"

namespace {
// One kind of wait per coroutine: clang 14 for WebAssembly crashes at -O2 splitting a coroutine
// that awaits both.
template <class Wait>
eng::Co WaitOn(float seconds) {
    co_await Wait(seconds);
}
}  // namespace

eng::Co PVUIWait(float seconds) {
    return eng::UIAnimSettings::ignoreTimeScale ? WaitOn<eng::WaitForSecondsRealtime>(seconds)
                                                : WaitOn<eng::WaitForSeconds>(seconds);
}

namespace {

// The game-wide click lock. Runs on the global runner and touches nothing but the flag, which it
// releases however the wait ends: run out, or dropped with the engine that ran it (the flag
// outlives every engine; a lock left on would block every later click).
eng::Co ReleaseClickLockAfter(float duration) {
    struct Release {
        ~Release() { SettingPVUIButton::isClickAvaiable = true; }
    } release;
    co_await PVUIWait(duration);
}

}  // namespace

eng::Button* PVUIButton::ButtonCache() {
    if (!buttonCache) {
        buttonCache = GetComponent<eng::Button>();
        if (!buttonCache) buttonCache = &gameObject().AddComponent<eng::Button>();
    }
    return buttonCache;
}

bool PVUIButton::Interactable() {
    return ButtonCache()->interactable;
}
void PVUIButton::SetInteractable(bool on) {
    ButtonCache()->interactable = on;
}

void PVUIButton::Start() {
    OnPointerClickCallBack_Start.AddListener([] {
        if (SoundManager::instance) SoundManager::instance->PlaySound_Click();
    });
}

void PVUIButton::OnDisable() {
    StopAnimations(eng::UIAnimationType::Punch);
    StopAnimations(eng::UIAnimationType::State);
    ResetToStartValues();
    if (reEnableCoroutine) {  // already stopped with this component; forget it and undo it
        reEnableCoroutine = 0;
        SetInteractable(true);
    }
}

void PVUIButton::DisableButton() {
    SetInteractable(false);
}
void PVUIButton::EnableButton() {
    SetInteractable(true);
}

void PVUIButton::DisableButton(float duration) {
    if (!Interactable()) return;
    SetInteractable(false);
    StopCoroutine(reEnableCoroutine);
    reEnableCoroutine = StartCoroutine(ReEnableAfter(duration));
}

eng::Co PVUIButton::ReEnableAfter(float duration) {
    SetInteractable(false);
    co_await PVUIWait(duration);
    EnableButton();
    reEnableCoroutine = 0;
}

void PVUIButton::DisableAllPVUIButton(float duration) {
    SettingPVUIButton::isClickAvaiable = false;
    clickLockCoroutine = engine().coroutines.Start(ReleaseClickLockAfter(duration), nullptr);
}

bool PVUIButton::IsClickLockRunning() const {
    return clickLockCoroutine && engine().coroutines.IsRunning(clickLockCoroutine);
}

void PVUIButton::CallBack_OnPointerClick_Completed(float duration) {
    StartCoroutine(FireCompletedAfter(duration));
}

eng::Co PVUIButton::FireCompletedAfter(float duration) {
    co_await PVUIWait(duration);
    OnPointerClickCallBack_Completed.Invoke();
}

void PVUIButton::OnPointerClick(const eng::PointerEventData& data) {
    if (!UseOnPointerClick) return;
    // A button that cannot act says why and does nothing else.
    if (ButtonLook* look = GetComponent<ButtonLook>(); look && look->Explain()) return;
    if (!SettingPVUIButton::isClickAvaiable || !Interactable()) return;
    coinfly::NoteTap(engine(), data.screen);  // coins this click wins fly from here
    auto& behavior = OnPointerClick_PVUIButtonBehavior;
    if (!AllowMultipleClicks) DisableButton(behavior.GetTotalDuration());
    if (BlockAllButtonClicks) DisableAllPVUIButton(behavior.GetTotalDuration());
    OnPointerClickCallBack_Start.Invoke();
    behavior.PlayAnimation(*this);
    CallBack_OnPointerClick_Completed(behavior.GetTotalDuration());
}

void PVUIButton::OnPointerDown(const eng::PointerEventData&) {
    if (UseOnPointerDown) OnPointerDownCallBack.Invoke();
}

void PVUIButton::OnPointerUp(const eng::PointerEventData&) {
    if (UseOnPointerUp) OnPointerUpCallBack.Invoke();
}
