#pragma once
// Scene objects, their transforms and components.
//
// Lifecycle of a component: Awake once, the first time its object is active in the hierarchy
// (objects built by a template or a scene builder are awoken together when the build ends, so
// fields set by the builder are in place); OnEnable / OnDisable on every activation change;
// Start once before the first Update; Update every frame while active and enabled; OnDestroy
// once when its object is destroyed (at the end of the frame). A destroyed object is never
// called again; deactivation and destruction stop the component's timed sequences.
//
// Entry points are non-virtual (the engine calls them); subclasses override the protected hooks.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Handle.h"
#include "platform/Input.h"
#include "platform/Math.h"

namespace eng {

class Engine;
class GameObject;
class Transform;
class RectTransform;
class Collider2D;

class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    inline bool isActiveAndEnabled() const;  // below GameObject
    bool isDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;

    // Timed sequences owned by this component.
    CoroutineId StartCoroutine(Co co);
    void StopCoroutine(CoroutineId& id);  // also clears the id
    void StopAllCoroutines();

    // Pointer hooks of UI targets (the topmost raycast target under the pointer gets them).
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    // Drags and the wheel go to the nearest node from the pointer's target up whose component
    // says HandlesDrag (a scroll view under its cells' buttons). A press that moves past a few
    // pixels becomes a drag and no longer clicks.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnBeginDrag(const DragEventData&) {}
    virtual void OnDrag(const DragEventData&) {}
    virtual void OnEndDrag(const DragEventData&) {}
    virtual void OnScroll(const DragEventData&) {}
    // Pointer hooks of 2D colliders (only when no UI target is hit). Up goes to the collider the
    // press began on wherever the pointer is; UpAsButton only when it is still over it.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    // Trigger overlap between 2D trigger colliders.
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    // The stages an engine-side base class (Singleton) hears of whatever the derived class's
    // hooks do: added to its object, about to awake, destroyed (after OnDestroy, awoken or not).
    enum class LifecycleStage : uint8_t { Attached, Awake, Destroyed };

    // Tells the draw walk that what this component draws, or hands down to its subtree, changed
    // (for state of its own that no Drawn field holds).
    void DrawChanged();

  private:
    friend class GameObject;
    friend class Engine;
    template <class T>
    friend class Drawn;
    virtual void OnLifecycleStage(LifecycleStage) {}
    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunUpdate() { Update(); }
    void RunDestroy();

    GameObject* go_ = nullptr;
    uint32_t behaviourIndex_ = UINT32_MAX;  // place in the engine's update list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    // Its type has an Update of its own: the Update pass skips the others (most components
    // only draw).
    bool updates_ = true;
    friend class ComponentKinds;
    mutable uint8_t hostKind_ = 0;  // what ComponentKinds found, plus one; 0: not asked yet
};

// A field of a component that the draw walk reads (a renderer's colour, a canvas group's alpha,
// a node's size). It reads like the value it holds; a write of a different value tells the draw
// walk that this object changed, so that what it drew last frame is not taken again as it was.
// Members are read through `->` (`color->a`); a change of a member is a write of the whole value.
template <class T>
class Drawn {
  public:
    Drawn(Component* owner, T value = T()) : value_(std::move(value)), owner_(owner) {}
    Drawn(const Drawn&) = delete;
    Drawn& operator=(const Drawn& other) { return *this = other.value_; }
    Drawn& operator=(const T& value) {
        if (!Same(value_, value)) {
            value_ = value;
            owner_->DrawChanged();
        }
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    // A pointer field reads through to what it points at.
    decltype(auto) operator->() const {
        if constexpr (requires { value_.operator->(); })
            return (value_);
        else
            return &value_;
    }
    explicit operator bool() const
        requires(std::is_constructible_v<bool, T> && !std::is_arithmetic_v<T>) {
        return static_cast<bool>(value_);
    }
    friend bool operator==(const Drawn& a, const T& b) { return Same(a.value_, b); }

  private:
    // A sorting layer compares by name (its own == takes a name).
    static bool Same(const T& a, const T& b) {
        if constexpr (requires { a.name(); })
            return a.name() == b.name();
        else
            return a == b;
    }
    T value_;
    Component* owner_;
};

// 2D transform with a z for depth: position, rotation about the viewing axis, scale.
class Transform : public Component {
  public:
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_.at(i); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a '/'-separated path of names ("Panel/btnClose").
    Transform* Find(std::string_view path) const;

    // Inline for plain transforms: tweens, physics and drawing read and write it for many
    // objects every frame.
    Vec3 localPosition() const { return isRect_ ? RectLocalPosition() : localPosition_; }
    // A write of the value already held changes nothing (fitting code writes every frame).
    void SetLocalPosition(Vec3 p) {
        if (isRect_) {
            SetRectLocalPosition(p);
        } else if (!(p == localPosition_)) {
            localPosition_ = p;
            Moved();
        }
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) {
        if (e == localEuler_) return;
        localEuler_ = e;
        Moved();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        Moved();
    }

    Vec3 position() const;
    // Inline for tweens that move many children in world space: the parent's inverse is kept.
    void SetPosition(Vec3 world) {
        SetLocalPosition(parent_ ? parent_->WorldInverse().Apply(world) : world);
    }
    float rotationZ() const;  // world rotation about the viewing axis, degrees
    void SetRotationZ(float degrees);
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    bool isRect() const { return isRect_; }
    // While the world matrix is kept, every change of this transform or a parent lets it go
    // and counts here: a kept one whose count stands still has not moved.
    bool worldKept() const { return worldKept_; }
    uint32_t worldLetGo() const { return worldLetGo_; }

    // What the draw walk keeps of this subtree between frames: the draw epoch when this
    // object's own drawn state last changed and when anything in its subtree did, and where the
    // subtree's entries lay in the draw list that walked it last (`list` names that list).
    struct DrawCache {
        uint64_t changed = 0, below = 0;
        uint32_t list = 0, offset = 0, count = 0;
    };
    DrawCache& drawCache() const { return drawCache_; }
    // This object's drawn state changed: its place, size, activity, components or what they draw
    // (its subtree's place with it); every parent learns that something below it changed.
    // Inline: tweens move thousands of transforms a frame.
    void MarkDrawChanged() {
        const uint64_t epoch = DrawEpoch();
        drawCache_.changed = drawCache_.below = epoch;
        if (parent_ && parent_->drawCache_.below != epoch) parent_->MarkDrawChangedBelow();
    }
    // Something below this object changed, or its children changed order or left.
    void MarkDrawChangedBelow();
    // Draw epochs, one count for every engine: each change is stamped with the current one; a
    // walk of a scene for drawing starts the next, so that a stamp no later than a walk's epoch
    // was seen by that walk.
    static uint64_t DrawEpoch() { return drawEpoch_.load(std::memory_order_relaxed); }
    static uint64_t StartDrawEpoch() { return drawEpoch_.fetch_add(1, std::memory_order_relaxed); }

  protected:
    explicit Transform(bool isRect = false) : isRect_(isRect) {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class RectTransform;
    friend class TweenManager;  // writes the local position of plain transforms directly
    struct Affine {             // x' = a x + c y + tx ; y' = b x + d y + ty ; z' = z + tz
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
        Affine operator*(const Affine& o) const;
        Vec3 Apply(Vec3 p) const {
            return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz};
        }
        Affine Inverse() const;
    };
    Vec3 RectLocalPosition() const;
    void SetRectLocalPosition(Vec3 p);
    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    const Affine& WorldInverse() const { return inverseKept_ ? inverse_ : KeepWorldInverse(); }
    const Affine& KeepWorldInverse() const;
    // The world matrix (and its inverse) is kept until this transform or a parent changes.
    // Only plain transforms under plain parents keep it: a rect transform's place follows
    // fields written directly (anchors, size). A kept matrix's parent keeps its own.
    void Moved() {
        if (worldKept_) ForgetWorld();
        MarkDrawChanged();
    }
    void ForgetWorld();  // this one's and every kept one below

    // What tweens write and the frame reads sits right after the component's own fields; the
    // kept matrices follow.
    bool isRect_ = false;
    mutable bool worldKept_ = false;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_ = Vec3::One();
    Transform* parent_ = nullptr;
    mutable DrawCache drawCache_;  // written with every move, beside the parent it reads
    std::vector<Transform*> children_;
    mutable bool inverseKept_ = false;
    mutable Affine world_, inverse_;
    uint32_t worldLetGo_ = 0;
    static inline std::atomic<uint64_t> drawEpoch_{1};
};

// A UI node: a rectangle placed by anchors inside its parent's rectangle (canvas units, y up).
// The anchored position is the truth; the local position follows from it and the parent's size,
// so a node keeps its place relative to its anchors when the screen changes shape.
class RectTransform : public Transform {
  public:
    RectTransform() : Transform(true) {}

    Drawn<Vec2> anchorMin{this, {0.5f, 0.5f}}, anchorMax{this, {0.5f, 0.5f}},
        pivot{this, {0.5f, 0.5f}};
    Drawn<Vec2> sizeDelta{this, {100, 100}};

    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 p) {
        if (p == anchoredPosition_) return;
        anchoredPosition_ = p;
        MarkDrawChanged();
    }
    float localZ() const { return z_; }

    // This node's rectangle in its own local space (pivot at the origin).
    Rect rect() const;
    // Size of a root node's parent area (set by the canvas scaler; default the reference size).
    void SetRootSize(Vec2 size) {
        if (size == rootSize_) return;
        rootSize_ = size;
        MarkDrawChanged();
    }
    // Anchor reference point in the parent's local space.
    Vec2 AnchorReference() const;

    // Convenience: stretch to fill the parent.
    void StretchToParent() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        SetAnchoredPosition({0, 0});
    }

  private:
    friend class Transform;
    Rect ParentRect() const;
    Vec2 anchoredPosition_;
    float z_ = 0;
    Vec2 rootSize_{1080, 1920};
};

class GameObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const {
        return transform_->isRect() ? static_cast<RectTransform*>(transform_) : nullptr;
    }
    Engine& engine() const { return *engine_; }
    ObjectHandle handle() const { return handle_; }
    bool isDestroyed() const { return destroyed_; }
    // How many objects have been marked destroyed or freed so far (by any engine). While it is
    // unchanged, an object that was live and not destroyed when it was read still is.
    static uint64_t GoneCount() { return goneCount_.load(std::memory_order_relaxed); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // "a/b/c" path of names from the root, for diagnostics and the driver.
    std::string Path() const;

  private:
    friend class Engine;
    friend class Transform;
    GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    static constexpr bool HasOwnUpdate();
    void RefreshHierarchyActive(bool parentActive);

    // What every frame's walks read comes first, close together.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;  // survives scene loads
    ObjectHandle handle_;
    Engine* engine_;
    uint64_t sceneSerial_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    void MarkDestroyed() {
        if (destroyed_) return;
        destroyed_ = true;
        transform_->MarkDrawChanged();
        goneCount_.fetch_add(1, std::memory_order_relaxed);
    }
    static inline std::atomic<uint64_t> goneCount_{0};
};

// ---- templates -------------------------------------------------------------------------------

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && go_->activeInHierarchy() && !go_->isDestroyed();
}

inline Transform& Component::transform() const {
    return go_->transform();
}

template <class T>
T* Component::GetComponent() const {
    return go_->GetComponent<T>();
}

// `&T::Update` names the base's empty hook unless T or a class between overrides it; an
// override out of reach here (protected or private in T) counts as one.
template <class T>
constexpr bool GameObject::HasOwnUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
        return true;
}

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    c->updates_ = HasOwnUpdate<T>();
    Attach(std::move(c));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace eng
