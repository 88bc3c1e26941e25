#pragma once
// Turns raw pointer events into UI and collider events, the same way for the window and the
// headless driver. The topmost UI raycast target claims a press; only when no UI target is hit
// does the board's collider under the pointer get it (a full-screen blocker stops everything).
// The claimer alone receives the release; a click (OnPointerClick / OnMouseUpAsButton) fires
// only when the pointer is still over it.
#include "platform/Input.h"

namespace eng {

class Engine;
class GameObject;

class PointerDispatch {
  public:
    explicit PointerDispatch(Engine& engine);
    ~PointerDispatch();
    PointerDispatch(const PointerDispatch&) = delete;
    PointerDispatch& operator=(const PointerDispatch&) = delete;

    // The input phase: consumes engine.input.pending, updates engine.input.touchCount.
    void Process();
    // What a press at this screen point would reach (UI target first, else a collider's object).
    GameObject* HitTest(Vec2 screen) const;

  private:
    struct Impl;
    Impl* impl_;
    Engine& engine_;
};

}  // namespace eng
