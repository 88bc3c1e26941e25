/*
 * Implements the component lifecycle, the transform hierarchy, anchored rectangles and the spread
 * of active state down the object tree. Flags on a component guard its Run methods, so attaching,
 * enabling, activating and destroying can all call them without repeating a hook. Transforms
 * derive world values from their parents and keep the matrix where the whole chain above allows
 * it; changes must drop kept matrices and mark drawing as changed. Activation runs from parent to
 * child, and a change of parent ends by refreshing it.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace eng {

// ---- Component ----------------------------------------------------------------------------

Engine& Component::engine() const {
    return go_->engine();
}

void Component::DrawChanged() {
    if (go_) go_->transform().MarkDrawChanged();  // not yet attached: nothing was drawn
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    DrawChanged();
    if (go_) engine().LiveChanged();  // not yet attached: not in the engine's lists either
    // awoken_ is tested first: a component not yet attached has not been awoken, so the null go_
    // is not reached. For one not awoken, the new flag is read when it is first activated.
    if (!awoken_ || destroyed_ || !go_->activeInHierarchy()) return;
    if (on)
        RunEnable();
    else
        RunDisable();
}

void Component::RunAwake() {
    if (awoken_) return;
    // Set before the hook, so that an Awake which leads back here does not run twice.
    awoken_ = true;
    OnLifecycleStage(LifecycleStage::Awake);
    Awake();
}

void Component::RunEnable() {
    if (enableCalled_) return;
    enableCalled_ = true;
    OnEnable();
}

void Component::RunDisable() {
    // Pairs each OnDisable with an earlier OnEnable, which lets callers run this on components
    // that were never enabled.
    if (!enableCalled_) return;
    enableCalled_ = false;
    // Sequences stop with their owner's deactivation, before the hook sees the state.
    engine().coroutines.StopAll(this);
    OnDisable();
}

void Component::RunStart() {
    if (started_) return;
    started_ = true;
    Start();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    RunDisable();
    destroyed_ = true;
    DrawChanged();
    engine().LiveChanged();
    // RunDisable returns early for a component that is not enabled, so its sequences are stopped
    // here as well.
    engine().coroutines.StopAll(this);
    // A component that never had Awake gets no OnDestroy, but it does get the Destroyed stage.
    if (awoken_) OnDestroy();
    OnLifecycleStage(LifecycleStage::Destroyed);
}

CoroutineId Component::StartCoroutine(Co co) {
    // Like the engines the game was designed on, an inactive component cannot start sequences.
    if (!isActiveAndEnabled()) return 0;
    return engine().coroutines.Start(std::move(co), this);
}

void Component::StopCoroutine(CoroutineId& id) {
    if (id) engine().coroutines.Stop(id);
    // 0 means no sequence, as StartCoroutine returns when it refuses, so stopping the same id
    // twice is harmless.
    id = 0;
}

void Component::StopAllCoroutines() {
    engine().coroutines.StopAll(this);
}

// ---- Transform ----------------------------------------------------------------------------

Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Transform::Affine Transform::Affine::Inverse() const {
    const float det = a * d - b * c;
    Affine r;
    if (std::fabs(det) < 1e-12f) {  // a zero scale: map everything onto the origin
        r.a = r.b = r.c = r.d = 0;
        r.tx = r.ty = 0;
        r.tz = -tz;
        return r;
    }
    const float inv = 1.f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The offset goes through the inverted axes: for a = d = 2 and tx = 10, r.a is 0.5 and r.tx is
    // -5, so x = 16 maps back to 8 - 5 = 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

Transform::Affine Transform::LocalMatrix() const {
    const Vec3 p = localPosition();
    const float rad = localEuler_.z * kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    // (a, b) is the rotated and scaled x axis, (c, d) the y axis. At 90 degrees with an x scale of
    // 2, (1, 0) lands on (0, 2). Only the z angle takes part.
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    m.tx = p.x;
    m.ty = p.y;
    m.tz = p.z;
    return m;
}

Transform::Affine Transform::WorldMatrix() const {
    if (worldKept_) return world_;
    Affine m = LocalMatrix();
    if (parent_) m = parent_->WorldMatrix() * m;
    // Kept only if the parent's is kept too, so a kept matrix implies kept ones all the way up.
    // Rect transforms are left out because their position also depends on the parent's rectangle
    // and the anchors.
    if (!isRect_ && (!parent_ || parent_->worldKept_)) {
        world_ = m;
        worldKept_ = true;
        inverseKept_ = false;
    }
    return m;
}

// The inverse is kept only with the world matrix it inverts.
const Transform::Affine& Transform::KeepWorldInverse() const {
    inverse_ = WorldMatrix().Inverse();
    // Read after WorldMatrix, which may have just set worldKept_ and cleared inverseKept_.
    inverseKept_ = worldKept_;
    return inverse_;
}

void Transform::MarkDrawChangedBelow() {
    // A parent already told of this epoch has told its own parents.
    const uint64_t epoch = DrawEpoch();
    for (Transform* t = this; t && t->drawCache_.below != epoch; t = t->parent_)
        t->drawCache_.below = epoch;
}

void Transform::ForgetWorld() {
    worldKept_ = inverseKept_ = false;
    ++worldLetGo_;
    // A child without a kept matrix has no kept ones below it, so its branch can be skipped.
    for (Transform* c : children_)
        if (c->worldKept_) c->ForgetWorld();
}

Vec3 Transform::RectLocalPosition() const {
    auto& rt = static_cast<const RectTransform&>(*this);
    const Vec2 ref = rt.AnchorReference();
    return {ref.x + rt.anchoredPosition_.x, ref.y + rt.anchoredPosition_.y, rt.z_};
}

void Transform::SetRectLocalPosition(Vec3 p) {
    auto& rt = static_cast<RectTransform&>(*this);
    const Vec2 ref = rt.AnchorReference();
    const Vec2 anchored{p.x - ref.x, p.y - ref.y};
    if (anchored == rt.anchoredPosition_ && p.z == rt.z_) return;
    rt.anchoredPosition_ = anchored;
    rt.z_ = p.z;
    // There is no matrix to forget: neither a rect transform nor anything below it keeps one.
    MarkDrawChanged();
}

Vec3 Transform::position() const {
    return WorldMatrix().Apply({0, 0, 0});
}

float Transform::rotationZ() const {
    float r = localEuler_.z;
    // A plain sum of angles, not wrapped: 270 under 180 gives 450.
    for (const Transform* t = parent_; t; t = t->parent_) r += t->localEuler_.z;
    return r;
}

void Transform::SetRotationZ(float degrees) {
    const float local = degrees - (parent_ ? parent_->rotationZ() : 0.f);
    if (local == localEuler_.z) return;
    localEuler_.z = local;
    Moved();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies axis by axis and ignores rotation, so a child turned by 90 degrees still takes
    // its parent's x scale on its own x.
    for (const Transform* t = parent_; t; t = t->parent_)
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return WorldMatrix().Apply(local);
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return WorldInverse().Apply(world);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;  // would make a cycle
    // World values must be read before parent_ changes, since they are computed through it.
    const Vec3 worldPos = position();
    const float worldRot = rotationZ();
    const Vec3 worldScale = lossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_->MarkDrawChangedBelow();
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    engine().ForgetRoots();
    Moved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // Local scale is world scale over the new parent's: 2 under a parent of 4 becomes 0.5. A
        // parent scale of zero has no answer, so 0 is used.
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Moved();
    }
    GameObject& go = gameObject();
    go.RefreshHierarchyActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // The index counts the siblings left after the erase: moving A to 2 in {A, B, C} inserts it at
    // the end of {B, C}. Larger values are clamped, which SetAsLastSibling relies on.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    parent_->MarkDrawChangedBelow();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Matches one name per level among direct children, inactive ones included. The first match is
// final: if two children share a name, the second is not searched. An empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part && !c->gameObject().isDestroyed()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// ---- RectTransform ------------------------------------------------------------------------

Rect RectTransform::ParentRect() const {
    if (parent_ && parent_->isRect()) return static_cast<const RectTransform*>(parent_)->rect();
    return {-rootSize_.x / 2, -rootSize_.y / 2, rootSize_.x, rootSize_.y};
}

Vec2 RectTransform::AnchorReference() const {
    // A root node (a canvas) sits at the centre of its area.
    if (!parent_ || !parent_->isRect()) return {0, 0};
    const Rect pr = ParentRect();
    const float minX = pr.xMin + pr.width * anchorMin->x, maxX = pr.xMin + pr.width * anchorMax->x;
    const float minY = pr.yMin + pr.height * anchorMin->y,
                maxY = pr.yMin + pr.height * anchorMax->y;
    // The pivot picks a point between the anchors. In a parent spanning -50 to 50, anchors 0 and 1
    // with pivot 0.5 give 0, while both anchors at 1 give 50.
    return {minX + (maxX - minX) * pivot->x, minY + (maxY - minY) * pivot->y};
}

Rect RectTransform::rect() const {
    Vec2 size;
    if (!parent_ || !parent_->isRect()) {
        size = rootSize_;
    } else {
        const Rect pr = ParentRect();
        // sizeDelta is added to the anchored span: anchors 0 and 1 in a width of 100 with a delta
        // of -20 give 80, and a pivot of 0.5 puts xMin at -40.
        size = {pr.width * (anchorMax->x - anchorMin->x) + sizeDelta->x,
                pr.height * (anchorMax->y - anchorMin->y) + sizeDelta->y};
    }
    return {-pivot->x * size.x, -pivot->y * size.y, size.x, size.y};
}

// ---- GameObject ---------------------------------------------------------------------------

GameObject::~GameObject() {
    goneCount_.fetch_add(1, std::memory_order_relaxed);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->go_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    transform_->MarkDrawChanged();
    // Must precede registration, which runs Awake and OnEnable at once when no build scope is
    // open.
    raw->OnLifecycleStage(Component::LifecycleStage::Attached);
    engine_->RegisterComponent(raw);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    activeSelf_ = on;
    const Transform* p = transform_->parent();
    RefreshHierarchyActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshHierarchyActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // The children's state depends on this one alone, so an unchanged result ends the walk;
    // activating an object under an inactive parent stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    transform_->MarkDrawChanged();
    engine_->LiveChanged();
    if (now) {
        // Parents first: a child's OnEnable may rely on its parent's.
        // By index: a hook may add components to this object, which grows the list.
        if (engine_->buildDepth_ == 0) {
            for (size_t i = 0; i < components_.size(); ++i) {
                Component* c = components_[i].get();
                if (c->isDestroyed()) continue;
                c->RunAwake();
                // Awake may have deactivated the object again, so the member is read and not now.
                if (c->enabled() && activeInHierarchy_) c->RunEnable();
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->RunDisable();
    }
    // Copy: a hook above may have re-parented children.
    const std::vector<Transform*> kids = transform_->children();
    for (Transform* child : kids) child->gameObject().RefreshHierarchyActive(activeInHierarchy_);
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const Transform* t = transform_->parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

}  // namespace eng
