#pragma once
// PVUIView: a panel, popup, button face or decoration that comes into view and leaves it with an
// animation, and reports when that animation starts and ends. Screens never animate their panels
// themselves: they call ShowView / HideView and hook the behaviours' callback lists.
//
// Timing is measured here, not by the tweens: a show is checked against real time (seconds since
// start, unaffected by the time scale) once at once and then once per frame, and completes at the
// first check past its total duration + 0.1 s; a hide completes at the first check past its total
// duration and then deactivates the view.
//
// Choices made here: a new ShowView cancels a hide still running on the view (and HideView a
// running show), so the newer request always wins and the older one fires no completion. A view
// deactivated from outside during its show or hide loses that sequence with its owner; it is then
// counted as NotVisible, so that the next ShowView plays again instead of being refused as
// "already showing".
#include <cstdint>

#include "platform/Coroutine.h"
#include "platform/UIAnimation.h"
#include "ui/PVUIViewBehavior.h"

class PVUIView : public eng::UIAnimComponent {
  public:
    enum class VisibilityState : int32_t { Visible = 0, NotVisible = 1, Hiding = 2, Showing = 3 };

    bool UseShowBehavior = false;
    PVUIViewBehavior ShowBehavior;
    bool UseHideBehavior = false;
    PVUIViewBehavior HideBehavior;

    void ShowView();
    void HideView();

    VisibilityState Visibility() const { return m_visibility; }
    void SetVisibility(VisibilityState v) { m_visibility = v; }
    bool IsVisible() const { return m_visibility == VisibilityState::Visible; }
    bool IsHidden() const { return m_visibility == VisibilityState::NotVisible; }
    bool IsHiding() const { return m_visibility == VisibilityState::Hiding; }
    bool IsShowing() const { return m_visibility == VisibilityState::Showing; }

  protected:
    void OnUIAwake() override;
    void OnDisable() override;

  private:
    eng::Co RunShow();
    eng::Co RunHide();
    // Stops the node's animations of the behaviour's kind and plays every channel of it,
    // resetting the values of the disabled channels to the start values.
    void PlayBehavior(const eng::UIAnimation& a);
    double RealTime() const;

    VisibilityState m_visibility = VisibilityState::Visible;
    eng::CoroutineId showCoroutine = 0;
    eng::CoroutineId hideCoroutine = 0;
};
