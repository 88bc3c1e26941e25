#pragma once
// Marks a popup's close or back button as the one the back input (Escape) presses. A press goes
// to the marked button that a tap at its centre would reach now: the topmost popup's, while it
// is shown and no blocker (the popup's lockGroup, a popup or dialog above it) covers it. The
// press is the button's own click, so its animation, click lock and handlers run as for a tap.
#include "platform/GameObject.h"

class PVUIButton;

class BackButton : public eng::Component {
  public:
    // Presses the reachable marked button; false when there is none (the press goes on to the
    // screen's own handler).
    static bool PressVisible(eng::Engine& engine);

  protected:
    void Awake() override;
};
