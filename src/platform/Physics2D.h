#pragma once
// 2D physics as the game needs it: box colliders, trigger overlap enter/exit between triggers,
// and picking the collider under a point for pointer input.
//
// Overlaps are found in the physics phase of each frame by comparing this frame's overlapping
// trigger pairs with the last frame's: a new pair reports OnTriggerEnter2D to both sides, a pair
// that ended reports OnTriggerExit2D. A collider switched off (component disabled or object
// deactivated) leaves every pair it was in, so the others get their exits at the next step;
// switched on again it reports enters for whatever it overlaps then.
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace eng {

class Collider2D : public Component {
  public:
    bool isTrigger = false;
    Vec2 offset{0, 0};
    Vec2 size{1, 1};  // box size in local units (scaled by the transform)

    // World-space axis-aligned bounds (rotation ignored: boxes stay upright in this game).
    Rect WorldBounds() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider2D : public Collider2D {};

class Physics2D {
  public:
    explicit Physics2D(Engine& engine);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The physics phase: trigger enter/exit.
    void Step();
    // The collider a pointer at this world point hits: non-trigger, enabled, active; the nearest
    // to the camera (smallest world z), then the highest sorting layer/order of a renderer on it.
    Collider2D* PickAt(Vec2 world) const;
    std::vector<Collider2D*> OverlapPointAll(Vec2 world) const;

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);

  private:
    struct Impl;
    Impl* impl_;
    Engine& engine_;
};

}  // namespace eng
