#pragma once
// 2D physics as the game needs it: upright box colliders, trigger overlap enter/exit, and picking
// the collider under a point for pointer input.
//
// Overlap means the two boxes' intersection has a positive area: boxes that only touch along an
// edge or at a corner do not overlap (tiles laid edge to edge do not cover each other). To keep
// float rounding of grid positions (1.2 * x) from turning touching edges into overlaps, the
// intersection must be more than 1e-4 world units thick on both axes. A point on a box's edge is
// inside it for picking.
//
// Finding pairs: colliders whose box, trigger flag or presence did not change since the last
// step keep their pairs; a few changed ones are tested against all, many trigger a sort and
// sweep along x (two solids are never paired).
//
// Trigger pairs are two colliders on different objects, at least one of them a trigger, both
// switched on (component enabled, object active and not destroyed). In the physics phase of each
// frame every collider's overlapping partners are compared with what it was last told: a new
// partner reports OnTriggerEnter2D(partner) to every component of its object, a partner gone
// reports OnTriggerExit2D(partner). Both sides of a pair get their own call.
//
// Switching a collider off (component disabled, object deactivated or destroyed) makes it leave
// every pair it was in: the others get their exits at the next step. The collider switched off
// gets no exits itself (it is off, and forgets its partners); switched on again it gets an enter
// for every partner it overlaps at the next step, even when it was off only briefly, and each
// partner gets an enter too unless it never heard the exit. So a count kept by a trigger's
// component restarts from zero when its collider is switched on, and every side's calls
// alternate enter, exit, enter per partner.
// A collider whose object is removed before the next step notices it (destroyed after this
// frame's physics phase, removed at once, or with its scene) reports those exits while it is
// being removed, since it cannot be named afterwards. Trigger calls go to every component of the
// object that is not destroyed, enabled or not.
//
// Callbacks may switch colliders off or on, move them, or destroy objects: every call is
// re-checked at the moment it is made, so no side hears of a partner twice or of one it never
// entered, and nothing switched off or destroyed is called.
#include <cstdint>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace eng {

class Physics2D;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger = false;
    Vec2 offset{0, 0};
    Vec2 size{1, 1};  // box size in local units (scaled by the transform)

    // World-space axis-aligned bounds from the world position and the lossy scale (rotation
    // ignored: boxes stay upright in this game).
    Rect WorldBounds() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class Physics2D;
    Physics2D* physics_ = nullptr;  // set while registered or still named by a partner
    uint64_t id_ = 0;               // creation order; 0 until first registered
    int slot_ = -1;                 // place in the physics' list while registered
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
    // The collider a pointer at this world point hits: the first non-trigger collider of
    // OverlapPointAll, or null.
    Collider2D* PickAt(Vec2 world) const;
    // Every switched-on collider (triggers too) whose box contains the point, topmost first: the
    // highest sorting layer, then sorting order, of the sprite renderers on its object and below
    // it; then the nearest to the camera (smallest world z); then the oldest collider.
    std::vector<Collider2D*> OverlapPointAll(Vec2 world) const;

    // Called by the colliders as they are switched on and off.
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);

  private:
    friend class Collider2D;
    // The collider is going away: partners still told of it hear their exit now (when `notify`).
    void Forget(Collider2D* c, bool notify);

    struct Impl;
    Impl* impl_;
    Engine& engine_;
};

}  // namespace eng
