#pragma once
// Turns raw pointer events into UI and collider events, the same way for the window and the
// headless driver. The topmost UI raycast target claims a press; only when no UI target is hit
// does the board's collider under the pointer get it (a full-screen blocker stops everything).
// The claimer alone receives the release; a click (OnPointerClick / OnMouseUpAsButton) fires
// only when the pointer is still over it.
//
// UI: canvases are tested from the highest sorting layer and order down, inside a canvas from the
// last-drawn node back (later children over earlier ones, children over their parent). A node is
// hit when an enabled Graphic with raycastTarget on it contains the point in its rectangle;
// subtrees under an enabled CanvasGroup with blocksRaycasts off, and under a node scaled to zero,
// are skipped. The target is the node hit or
// its nearest ancestor with a component of the game's own (or a Button): icons and labels inside
// a button send its taps to the button. UI hooks go to the target's enabled components.
// CanvasGroup.interactable does not stop events here; components that care check it.
//
// Colliders: the collider PickAt finds under the camera's world point. Mouse hooks go to every
// component of its object, and only while that collider is switched on.
//
// Enter/exit follow the thing under each pointer: a mouse hovers with or without a button held,
// a finger only while it is down (its exit follows its release). Release order: Up, then the
// click, then (a finger) the exit. Moves are sampled once a frame: of several moves of one
// pointer in a row only the last is hit-tested. Objects destroyed or deactivated since the press
// are not called. A mouse is no finger: touchCount counts touch pointers down, kept current while
// the events are being dispatched.
//
// Drags: a press on a node below a component that HandlesDrag (nearest first) becomes a drag
// once it has moved 10 pixels: that component gets OnBeginDrag, then OnDrag with each move's
// delta, and OnEndDrag at the release, and the press no longer clicks. The wheel's Scroll event
// goes to the same component above the UI node under the pointer. A RectMask2D's subtree can only
// be hit inside the mask's rectangle.
#include "platform/Handle.h"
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
    // The object a pointer's press went to while it is held (null when none or gone).
    GameObject* Claimer(int pointerId) const;

  private:
    template <class F>
    void SendDrag(ObjectHandle handler, F&& f);
    template <class P>
    void Drag(P& pointer, Vec2 screen, const PointerEventData& data);
    struct Impl;
    Impl* impl_;
    Engine& engine_;
};

}  // namespace eng
