// The TweenManager calls that make tweens: one per property a tween can drive, the punches,
// sequences and timers.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/Render.h"
#include "platform/TweenInternal.h"
#include "platform/UI.h"

namespace eng {
using namespace tweens;

namespace {

// What a factory call hands to Make. The component is a plain pointer used at once to find its
// GameObject, so it must not be null.
struct Recipe {
    Kind kind;
    Prop prop;
    uint8_t dims;
    const Component* component;
    float duration;
    // Aggregate initialization zeroes the entries a factory leaves out, so MoveX gives {to, 0, 0,
    // 0}; dims tells how many of them count.
    float arg[4];
};

}  // namespace

// Fills a new slot from a recipe.
struct TweenManager::Impl::Making {
    static Tween Make(Impl& m, TweenManager* self, const Recipe& s) {
        const uint32_t i = m.Allocate(s.kind);
        Node& n = m.N(i);
        n.prop = s.prop;
        n.dims = s.dims;
        // The node keeps this as a void*, holding the address of the Component base, so code
        // reading it back has to go through Component* before any derived type.
        n.component = const_cast<Component*>(s.component);
        // The handle lets later steps find out that the object is gone before they use the raw
        // component pointer.
        n.target = s.component->gameObject().handle();
        // A negative duration becomes an instant tween, and its inverse is set to 0 rather than
        // dividing by zero.
        n.duration = std::max(0.f, s.duration);
        n.invDuration = n.duration > 0 ? 1.0 / n.duration : 0.0;
        // Needs the duration in place, since it caches the end time from it: at least 2 * kEps,
        // even for an instant tween.
        Retime(n);
        // The values wait in the cold data instead of going into the node's `to`, because what
        // they mean depends on settings such as SetRelative that come later in the chain.
        std::copy(s.arg, s.arg + 4, m.C(i).arg);
        return Tween(self, TweenId{i, n.generation});
    }

    // Vibrato counts swings per second of the punch.
    static Tween Punch(Impl& m, TweenManager* self, const Recipe& s, int vibrato,
                       float elasticity) {
        Tween tw = Make(m, self, s);
        Node& n = m.N(tw.id().index);
        // Rounds vibrato times duration, with at least one swing: 10 over 0.3 s gives 3, while 10
        // over 0.04 s rounds to 0 and is raised to 1. A negative vibrato counts as 0 and also ends
        // up as 1.
        n.swings = std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * s.duration)));
        n.elasticity = std::clamp(elasticity, 0.f, 1.f);
        return tw;
    }
};

// Takes the component's address, so `comp` has to be an lvalue; the trailing arguments, four at
// most, fill `arg`.
#define RECIPE(kind, prop, dims, comp, dur, ...) \
    Recipe {                                     \
        kind, prop, dims, &(comp), dur, {        \
            __VA_ARGS__                          \
        }                                        \
    }
// Uses impl_ and this, so it works only inside TweenManager's members.
#define MAKE(...) Impl::Making::Make(*impl_, this, RECIPE(__VA_ARGS__))

Tween TweenManager::Move(Transform& t, Vec3 to, float d) {
    return MAKE(Kind::Value, Prop::Position, 3, t, d, to.x, to.y, to.z);
}
Tween TweenManager::MoveX(Transform& t, float to, float d) {
    return MAKE(Kind::Value, Prop::PositionX, 1, t, d, to);
}
Tween TweenManager::MoveY(Transform& t, float to, float d) {
    return MAKE(Kind::Value, Prop::PositionY, 1, t, d, to);
}
Tween TweenManager::LocalMove(Transform& t, Vec3 to, float d) {
    return MAKE(Kind::Value, Prop::LocalPosition, 3, t, d, to.x, to.y, to.z);
}
Tween TweenManager::LocalMoveX(Transform& t, float to, float d) {
    return MAKE(Kind::Value, Prop::LocalPositionX, 1, t, d, to);
}
Tween TweenManager::LocalMoveY(Transform& t, float to, float d) {
    return MAKE(Kind::Value, Prop::LocalPositionY, 1, t, d, to);
}
Tween TweenManager::AnchorPos(RectTransform& t, Vec2 to, float d) {
    return MAKE(Kind::Value, Prop::AnchorPos, 2, t, d, to.x, to.y);
}
Tween TweenManager::AnchorPosX(RectTransform& t, float to, float d) {
    return MAKE(Kind::Value, Prop::AnchorPosX, 1, t, d, to);
}
Tween TweenManager::AnchorPosY(RectTransform& t, float to, float d) {
    return MAKE(Kind::Value, Prop::AnchorPosY, 1, t, d, to);
}
// Only the z angle is used; x and y of eulerTo are dropped, unlike in LocalRotate, which passes
// all three.
Tween TweenManager::Rotate(Transform& t, Vec3 eulerTo, float d) {
    return MAKE(Kind::Value, Prop::RotationZ, 1, t, d, eulerTo.z);
}
Tween TweenManager::LocalRotate(Transform& t, Vec3 eulerTo, float d) {
    return MAKE(Kind::Value, Prop::LocalEuler, 3, t, d, eulerTo.x, eulerTo.y, eulerTo.z);
}
Tween TweenManager::Scale(Transform& t, Vec3 to, float d) {
    return MAKE(Kind::Value, Prop::Scale, 3, t, d, to.x, to.y, to.z);
}
Tween TweenManager::Fade(SpriteRenderer& r, float to, float d) {
    return MAKE(Kind::Value, Prop::SpriteAlpha, 1, r, d, to);
}
Tween TweenManager::Fade(Graphic& g, float to, float d) {
    return MAKE(Kind::Value, Prop::GraphicAlpha, 1, g, d, to);
}
Tween TweenManager::Fade(CanvasGroup& g, float to, float d) {
    return MAKE(Kind::Value, Prop::GroupAlpha, 1, g, d, to);
}
// The alpha is the fourth value, so it moves along with the color.
Tween TweenManager::ColorTo(SpriteRenderer& r, Color to, float d) {
    return MAKE(Kind::Value, Prop::SpriteColor, 4, r, d, to.r, to.g, to.b, to.a);
}
Tween TweenManager::ColorTo(Graphic& g, Color to, float d) {
    return MAKE(Kind::Value, Prop::GraphicColor, 4, g, d, to.r, to.g, to.b, to.a);
}
Tween TweenManager::Fill(Image& image, float to, float d) {
    return MAKE(Kind::Value, Prop::Fill, 1, image, d, to);
}
Tween TweenManager::SliderValue(Slider& slider, float to, float d) {
    return MAKE(Kind::Value, Prop::SliderValue, 1, slider, d, to);
}

Tween TweenManager::Float(GameObject& owner, float from, float to, float d,
                          std::function<void(float)> setter) {
    // Make needs a component to reach the object, and the owner's transform serves for that.
    // Prop::Setter lies outside the range IsTransformProp accepts, so the tween does not count as
    // one of the transform's own.
    Tween tw = MAKE(Kind::Value, Prop::Setter, 1, owner.transform(), d, to);
    const uint32_t i = tw.id().index;
    Node& n = impl_->N(i);
    // A setter offers no property to read a start value from, so the given one is marked as fixed.
    n.fixedFrom = true;
    n.from[0] = from;
    impl_->C(i).setter = std::move(setter);
    return tw;
}

// Here the arguments are the size of the swing, not an end position as in LocalMove, though both
// drive the same property.
Tween TweenManager::PunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float el) {
    return Impl::Making::Punch(
        *impl_, this, RECIPE(Kind::Punch, Prop::LocalPosition, 3, t, d, punch.x, punch.y, punch.z),
        vibrato, el);
}
Tween TweenManager::PunchAnchorPos(RectTransform& t, Vec2 punch, float d, int vibrato, float el) {
    return Impl::Making::Punch(
        *impl_, this, RECIPE(Kind::Punch, Prop::AnchorPos, 2, t, d, punch.x, punch.y), vibrato, el);
}
Tween TweenManager::PunchRotation(Transform& t, Vec3 punch, float d, int vibrato, float el) {
    return Impl::Making::Punch(
        *impl_, this, RECIPE(Kind::Punch, Prop::LocalEuler, 3, t, d, punch.x, punch.y, punch.z),
        vibrato, el);
}
Tween TweenManager::PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float el) {
    return Impl::Making::Punch(*impl_, this,
                               RECIPE(Kind::Punch, Prop::Scale, 3, t, d, punch.x, punch.y, punch.z),
                               vibrato, el);
}

#undef MAKE
#undef RECIPE

// Sets neither target nor duration: the length grows as children and callbacks are laid out, and
// SetOwner can still tie the sequence to an object.
Tween TweenManager::Sequence() {
    const uint32_t i = impl_->Allocate(Kind::Sequence);
    return Tween(this, TweenId{i, impl_->N(i).generation});
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> fn, GameObject* owner) {
    Tween seq = Sequence();
    if (owner) seq.SetOwner(*owner);
    // The callback's time becomes the sequence's length, so 2 seconds gives a duration of 2. With
    // 0 the cached end is still 2 * kEps, so fn waits for a later step instead of running inside
    // this call.
    seq.InsertCallback(std::max(0.f, seconds), std::move(fn));
    return seq;
}

}  // namespace eng
