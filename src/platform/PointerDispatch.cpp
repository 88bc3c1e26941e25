#include "platform/PointerDispatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace eng {

namespace {

// What a pointer is on: a UI node or a collider's object. Held across frames by handle.
struct Target {
    ObjectHandle object;
    bool ui = false;
    Collider2D* collider = nullptr;  // collider targets; valid while `object` resolves
    bool IsNone() const { return object.IsNull(); }
    bool operator==(const Target&) const = default;
};

// Engine components that draw, place or collide but never handle a pointer themselves.
bool IsPassive(const Component& c) {
    return dynamic_cast<const Transform*>(&c) || dynamic_cast<const Graphic*>(&c) ||
           dynamic_cast<const CanvasGroup*>(&c) || dynamic_cast<const Canvas*>(&c) ||
           dynamic_cast<const Collider2D*>(&c) || dynamic_cast<const SpriteRenderer*>(&c) ||
           dynamic_cast<const Camera*>(&c) || dynamic_cast<const AudioSource*>(&c) ||
           dynamic_cast<const Slider*>(&c) || dynamic_cast<const RectMask2D*>(&c);
}

// A press that moves this many pixels from where it began becomes a drag.
constexpr float kDragThreshold = 10;

// The nearest node from `go` up with a component that takes drags and the wheel.
GameObject* DragHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (!c->isDestroyed() && c->enabled() && c->HandlesDrag()) return &t->gameObject();
    return nullptr;
}

bool HandlesPointer(const GameObject& go) {
    for (const auto& c : go.components())
        if (!c->isDestroyed() && c->enabled() && !IsPassive(*c)) return true;
    return false;
}

// The active canvases below `t` that are not inside another canvas (those draw with it). Only
// UI nodes are asked for components: the board's objects are walked past cheaply.
void CollectCanvases(const Transform& t, std::vector<Canvas*>& out) {
    const GameObject& go = t.gameObject();
    if (go.isDestroyed() || !go.activeInHierarchy()) return;
    if (t.isRect())
        if (Canvas* c = go.GetComponent<Canvas>(); c && c->enabled()) {
            out.push_back(c);
            return;
        }
    for (const Transform* child : t.children()) CollectCanvases(*child, out);
}

// A point of the parent's space in `t`'s own space; false when `t` is scaled to nothing (it and
// everything below it is invisible and cannot be hit).
bool ToLocal(const Transform& t, Vec2 parentPoint, Vec2& local) {
    const Vec3 lp = t.localPosition(), ls = t.localScale();
    if (ls.x == 0 || ls.y == 0) return false;
    float x = parentPoint.x - lp.x, y = parentPoint.y - lp.y;
    if (const float rz = t.localEulerAngles().z; rz != 0) {
        const float cs = std::cos(rz * kDeg2Rad), sn = std::sin(rz * kDeg2Rad);
        const float rx = cs * x + sn * y;
        y = -sn * x + cs * y;
        x = rx;
    }
    local = {x / ls.x, y / ls.y};
    return true;
}

// The last-drawn node of this subtree with a raycast target containing `p` (in `t`'s space).
GameObject* TopmostGraphic(const Transform& t, Vec2 p) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.isDestroyed()) return nullptr;
    bool target = false;  // an enabled raycast graphic on this node
    const RectTransform* rt = go.rectTransform();
    for (const auto& c : go.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()))
            target = target || g->raycastTarget;
        else if (auto* cg = dynamic_cast<const CanvasGroup*>(c.get()); cg && !cg->blocksRaycasts)
            return nullptr;
        else if (dynamic_cast<const RectMask2D*>(c.get()) && rt && !rt->rect().Contains(p))
            return nullptr;  // clipped away: nothing below is under the pointer
    }
    const auto& kids = t.children();
    for (size_t i = kids.size(); i-- > 0;) {
        Vec2 local;
        if (!ToLocal(*kids[i], p, local)) continue;
        if (GameObject* hit = TopmostGraphic(*kids[i], local)) return hit;
    }
    return target && rt && rt->rect().Contains(p) ? &go : nullptr;
}

}  // namespace

struct PointerDispatch::Impl {
    struct Pointer {
        bool down = false;
        Target claim;       // where the press went
        Target hover;       // what enter/exit last reported
        ObjectHandle drag;  // who takes this press's drag, if it becomes one
        bool dragging = false;
        Vec2 pressAt, lastAt;
    };
    std::map<int, Pointer> pointers;  // by pointer id; references stay valid across inserts
    std::set<int> fingers;            // touch pointers down
    ObjectHandle camera;              // the main camera, as last found
};

namespace {

class Dispatcher {
  public:
    Dispatcher(Engine& e, ObjectHandle& camera) : e_(e), camera_(camera) {}

    Target HitTarget(Vec2 screen) const {
        if (GameObject* ui = UIHit(screen)) return {ui->handle(), true, nullptr};
        Camera* cam = MainCamera();
        if (!cam) return {};
        if (Collider2D* c = e_.physics().PickAt(cam->ScreenToWorld(screen).xy()))
            return {c->gameObject().handle(), false, c};
        return {};
    }

    GameObject* UIHitObject(Vec2 screen) const { return UIHit(screen); }

    // The target's object when it may still be called.
    GameObject* Live(const Target& t) const {
        GameObject* go = e_.Resolve(t.object);
        if (!go || !go->activeInHierarchy()) return nullptr;
        if (!t.ui && (!t.collider || !t.collider->isActiveAndEnabled())) return nullptr;
        return go;
    }

    // Calls `f` on the target's components (UI: the enabled ones), re-checking between calls.
    template <class F>
    void Send(const Target& t, F&& f) const {
        GameObject* go = Live(t);
        if (!go) return;
        const size_t n = go->components().size();  // components added by a call are not called
        for (size_t i = 0; i < n; ++i) {
            if (!(go = Live(t))) return;
            Component* c = go->components()[i].get();
            if (c->isDestroyed() || (t.ui && !c->enabled())) continue;
            f(*c);
        }
    }

    void SetHover(Target& hover, const Target& t, const PointerEventData& d) const {
        if (hover == t) return;
        const Target old = hover;
        hover = t;
        if (old.ui)
            Send(old, [&](Component& c) { c.OnPointerExit(d); });
        else if (!old.IsNone())
            Send(old, [](Component& c) { c.OnMouseExit(); });
        if (t.ui)
            Send(t, [&](Component& c) { c.OnPointerEnter(d); });
        else if (!t.IsNone())
            Send(t, [](Component& c) { c.OnMouseEnter(); });
    }

  private:
    // The camera found last stays in use while it is active (a search looks at every object).
    Camera* MainCamera() const {
        if (GameObject* go = e_.Resolve(camera_); go && go->activeInHierarchy())
            if (Camera* cam = go->GetComponent<Camera>()) return cam;
        Camera* cam = Camera::Main(e_);
        camera_ = cam ? cam->gameObject().handle() : ObjectHandle{};
        return cam;
    }

    GameObject* UIHit(Vec2 screen) const {
        std::vector<Canvas*> canvases;
        for (GameObject* root : e_.Roots()) CollectCanvases(root->transform(), canvases);
        // Drawing order; of two on the same layer and order, the later one is drawn on top.
        std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
            return std::tuple(a->sortingLayerName->index(), a->sortingOrder.get()) <
                   std::tuple(b->sortingLayerName->index(), b->sortingOrder.get());
        });
        for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
            Canvas* c = *it;
            // Canvas units are the canvas node's own space.
            const Vec2 p = c->ScreenToCanvas(screen, e_.input.screenWidth, e_.input.screenHeight);
            if (GameObject* hit = TopmostGraphic(c->transform(), p)) {
                for (Transform* t = &hit->transform(); t; t = t->parent())
                    if (HandlesPointer(t->gameObject())) return &t->gameObject();
                return hit;
            }
        }
        return nullptr;
    }

    Engine& e_;
    ObjectHandle& camera_;
};

}  // namespace

PointerDispatch::PointerDispatch(Engine& engine) : impl_(new Impl), engine_(engine) {}

PointerDispatch::~PointerDispatch() {
    delete impl_;
}

void PointerDispatch::Process() {
    // Events pushed by the handlers wait for the next frame.
    std::vector<PointerEvent> events;
    events.swap(engine_.input.pending);
    const Dispatcher d(engine_, impl_->camera);
    Input& in = engine_.input;
    for (size_t i = 0; i < events.size(); ++i) {
        const PointerEvent& e = events[i];
        // Moves are sampled once a frame: a move followed by another of the same pointer is
        // dropped (a fast mouse sends many per frame, and every one would be a hit test).
        if (e.kind == PointerEvent::Kind::Move && i + 1 < events.size() &&
            events[i + 1].kind == PointerEvent::Kind::Move &&
            events[i + 1].pointerId == e.pointerId)
            continue;
        const PointerEventData data{e.pointerId, e.screen, e.isTouch};
        Impl::Pointer& p = impl_->pointers[e.pointerId];
        switch (e.kind) {
            case PointerEvent::Kind::Down: {
                if (e.isTouch) {
                    impl_->fingers.insert(e.pointerId);
                    in.touchCount = static_cast<int>(impl_->fingers.size());
                }
                const Target hit = d.HitTarget(e.screen);
                d.SetHover(p.hover, hit, data);
                // A press without a release before it replaces the old claim silently.
                p.down = true;
                p.claim = hit;
                p.dragging = false;
                p.pressAt = p.lastAt = e.screen;
                {
                    GameObject* handler =
                        hit.ui ? DragHandler(engine_.Resolve(hit.object)) : nullptr;
                    p.drag = handler ? handler->handle() : ObjectHandle{};
                }
                if (hit.ui)
                    d.Send(hit, [&](Component& c) { c.OnPointerDown(data); });
                else if (!hit.IsNone())
                    d.Send(hit, [](Component& c) { c.OnMouseDown(); });
                break;
            }
            case PointerEvent::Kind::Move:
                if (e.isTouch && !p.down) break;
                if (p.down && !p.drag.IsNull()) Drag(p, e.screen, data);
                d.SetHover(p.hover, d.HitTarget(e.screen), data);
                break;

            case PointerEvent::Kind::Up: {
                const Target hit = d.HitTarget(e.screen);
                if (p.down) {
                    const Target claim = p.claim;
                    const bool dragged = p.dragging;
                    p.down = false;
                    p.claim = {};
                    if (dragged) {
                        p.dragging = false;
                        DragEventData end;
                        end.pointerId = e.pointerId;
                        end.screen = e.screen;
                        SendDrag(p.drag, [&](Component& c) { c.OnEndDrag(end); });
                    }
                    p.drag = {};
                    if (claim.ui) {
                        d.Send(claim, [&](Component& c) { c.OnPointerUp(data); });
                        if (hit == claim && !dragged)
                            d.Send(claim, [&](Component& c) { c.OnPointerClick(data); });
                    } else if (!claim.IsNone()) {
                        d.Send(claim, [](Component& c) { c.OnMouseUp(); });
                        if (hit == claim)
                            d.Send(claim, [](Component& c) { c.OnMouseUpAsButton(); });
                    }
                }
                if (e.isTouch) {
                    impl_->fingers.erase(e.pointerId);
                    in.touchCount = static_cast<int>(impl_->fingers.size());
                    d.SetHover(p.hover, {}, data);
                } else {
                    d.SetHover(p.hover, hit, data);
                }
                break;
            }
        }
    }
    std::vector<ScrollEvent> wheels;
    wheels.swap(in.pendingScroll);
    for (const ScrollEvent& w : wheels) {
        DragEventData data;
        data.pointerId = -1;
        data.screen = w.screen;
        data.scroll = w.notches;
        if (GameObject* handler = DragHandler(d.UIHitObject(w.screen)))
            SendDrag(handler->handle(), [&](Component& c) { c.OnScroll(data); });
    }
}

template <class F>
void PointerDispatch::SendDrag(ObjectHandle handler, F&& f) {
    GameObject* go = engine_.Resolve(handler);
    if (!go || !go->activeInHierarchy()) return;
    for (const auto& c : go->components())
        if (!c->isDestroyed() && c->enabled() && c->HandlesDrag()) {
            f(*c);
            return;
        }
}

template <class P>
void PointerDispatch::Drag(P& p, Vec2 screen, const PointerEventData& data) {
    if (!p.dragging) {
        const Vec2 moved = screen - p.pressAt;
        if (std::hypot(moved.x, moved.y) < kDragThreshold) return;
        p.dragging = true;
        DragEventData begin;
        begin.pointerId = data.pointerId;
        begin.screen = p.pressAt;
        SendDrag(p.drag, [&](Component& c) { c.OnBeginDrag(begin); });
    }
    DragEventData step;
    step.pointerId = data.pointerId;
    step.screen = screen;
    step.delta = screen - p.lastAt;
    p.lastAt = screen;
    SendDrag(p.drag, [&](Component& c) { c.OnDrag(step); });
}

GameObject* PointerDispatch::HitTest(Vec2 screen) const {
    return engine_.Resolve(Dispatcher(engine_, impl_->camera).HitTarget(screen).object);
}

GameObject* PointerDispatch::Claimer(int pointerId) const {
    auto it = impl_->pointers.find(pointerId);
    if (it == impl_->pointers.end() || !it->second.down) return nullptr;
    return engine_.Resolve(it->second.claim.object);
}

}  // namespace eng
