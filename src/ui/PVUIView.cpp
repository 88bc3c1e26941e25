/*
 * Runs a view's show and hide as coroutines that replace each other. ShowView and HideView
 * activate the object where an animation is to play, cancel the opposite run and start RunShow or
 * RunHide. Those start the tweens through PlayBehavior, then compare real time with the
 * animation's length every frame and fire the callbacks themselves. m_visibility turns away a
 * request that is already being carried out.
 */
#include "ui/PVUIView.h"

#include "platform/Engine.h"

void PVUIView::OnUIAwake() {
    if (UseShowBehavior) ShowBehavior.Init();
    if (UseHideBehavior) HideBehavior.Init();
}

void PVUIView::OnDisable() {
    // The engine has stopped this view's sequences; forget them.
    if (showCoroutine || hideCoroutine) m_visibility = VisibilityState::NotVisible;
    showCoroutine = 0;
    hideCoroutine = 0;
}

double PVUIView::RealTime() const {
    return engine().time.realtimeSinceStartup;
}

void PVUIView::ShowView() {
    // Activation comes before the checks, so a view without an enabled show animation still
    // appears, only with no callbacks and no change of m_visibility.
    gameObject().SetActive(true);
    if (!UseShowBehavior || !ShowBehavior.IsEnabled() || m_visibility == VisibilityState::Showing)
        return;
    if (hideCoroutine) {
        StopCoroutine(hideCoroutine);
        // PlayBehavior stops only animations of its own type, so the hide's tweens have to be
        // stopped here or they would work against the show.
        if (HideBehavior.Animation) StopAnimations(HideBehavior.Animation->animationType);
    }
    showCoroutine = StartCoroutine(RunShow());  // it always waits at least one frame
}

void PVUIView::HideView() {
    if (!UseHideBehavior) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (!HideBehavior.IsEnabled() || m_visibility == VisibilityState::Hiding) return;
    if (showCoroutine) {
        StopCoroutine(showCoroutine);
        if (ShowBehavior.Animation) StopAnimations(ShowBehavior.Animation->animationType);
    }
    hideCoroutine = StartCoroutine(RunHide());
}

void PVUIView::PlayBehavior(const eng::UIAnimation& a) {
    StopAnimations(a.animationType);
    if (!a.move.enabled) ResetPosition();
    PlayMove(a, GetMoveFrom(a), GetMoveTo(a));
    if (!a.rotate.enabled) ResetRotation();
    PlayRotate(a, GetRotateFrom(a), GetRotateTo(a));
    if (!a.scale.enabled) ResetScale();
    PlayScale(a, GetScaleFrom(a), GetScaleTo(a));
    // A cancelled or finished animation may have left a channel anywhere: after a hide that fades
    // to 0, a show that only moves would stay invisible without this reset.
    if (!a.fade.enabled) ResetAlpha();
    PlayFade(a, GetFadeFrom(a), GetFadeTo(a));
}

eng::Co PVUIView::RunShow() {
    // An own copy keeps the timing fixed for the whole run, even if the behaviour's animation is
    // replaced between frames.
    const eng::UIAnimation a = *ShowBehavior.Animation;
    PlayBehavior(a);
    m_visibility = VisibilityState::Showing;
    const double startTime = RealTime();
    const double total = a.TotalDuration();
    const double delay = a.StartDelay();
    bool startFired = false;
    // With a total of 0.5 s the loop ends at the first check past 0.6 s.
    while (RealTime() - startTime <= total + 0.1) {
        if (!startFired && RealTime() - startTime > delay) {
            startFired = true;
            ShowBehavior.onCallback_Start.Invoke();
        }
        co_await eng::NextFrame();
    }
    // Ending now: a HideView from a completion handler must not stop this sequence, and the
    // state it sets must not be overwritten.
    showCoroutine = 0;
    ShowBehavior.onCallback_Completed.Invoke();
    if (m_visibility == VisibilityState::Showing) m_visibility = VisibilityState::Visible;
}

eng::Co PVUIView::RunHide() {
    const eng::UIAnimation a = *HideBehavior.Animation;
    PlayBehavior(a);
    m_visibility = VisibilityState::Hiding;
    const double startTime = RealTime();
    const double total = a.TotalDuration();
    const double delay = a.StartDelay();
    bool startFired = false;
    while (RealTime() - startTime <= total) {
        if (!startFired && RealTime() - startTime > delay) {
            startFired = true;
            HideBehavior.onCallback_Start.Invoke();
        }
        co_await eng::NextFrame();
    }
    // Cleared before the handlers run, so that a ShowView from one of them does not stop this very
    // coroutine.
    hideCoroutine = 0;
    HideBehavior.onCallback_Completed.Invoke();
    if (m_visibility != VisibilityState::Hiding) co_return;  // a handler showed the view again
    m_visibility = VisibilityState::NotVisible;
    // Deactivation comes last because it brings on OnDisable; by then the id is cleared and the
    // final state is set.
    gameObject().SetActive(false);
}
