// The tween phase of a frame, and a value tween (or punch) going to a time: reading and
// writing its target, sampling its curve.
//
// Most frames of a running tween fall between its loop ends, where nothing is due but the new
// value. The full step marks how long that holds (Node::stepUntil); until then a step takes a
// short path that samples and writes with the same code, and takes the target as still there
// while no object has been destroyed or freed since it last looked. The short path and what it
// inlines stay in this file, so that the loop over the running tweens makes no calls.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Render.h"
#include "platform/TweenInternal.h"
#include "platform/UI.h"

namespace eng {
using namespace tweens;

namespace {

float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    if (a >= 360.f) a = 0;
    return a;
}

// Four floats in one register (a GCC and Clang extension): lerps run on all lanes at once.
using Float4 = float __attribute__((vector_size(16)));

Float4 Load4(const float* p) {
    Float4 r;
    std::memcpy(&r, p, sizeof r);
    return r;
}

// Offset of a punch at eased progress p: swings between the punch and its opposite (scaled by
// the elasticity), each smaller than the last, starting and ending on zero.
float PunchCurve(float p, int swings, float elasticity) {
    if (!(p > 0 && p < 1)) return 0;
    const float x = p * static_cast<float>(swings + 1);
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    auto key = [&](int k) -> float {
        if (k <= 0 || k > swings) return 0;
        const float amp = static_cast<float>(swings - k + 1) / static_cast<float>(swings);
        return (k & 1) ? amp : -amp * elasticity;
    };
    const float a = key(i), b = key(i + 1);
    const float s = f * f * (3 - 2 * f);
    return a + (b - a) * s;
}

// ---- reading and writing the target ----

inline void Read(const Node& n, float* v) {
    void* c = n.component;
    switch (n.prop) {
        case Prop::Position:
        case Prop::PositionX:
        case Prop::PositionY: {
            const Vec3 p = static_cast<Transform*>(c)->position();
            v[0] = n.prop == Prop::PositionY ? p.y : p.x;
            v[1] = p.y;
            v[2] = p.z;
            break;
        }
        case Prop::LocalPosition:
        case Prop::LocalPositionX:
        case Prop::LocalPositionY: {
            const Vec3 p = static_cast<Transform*>(c)->localPosition();
            v[0] = n.prop == Prop::LocalPositionY ? p.y : p.x;
            v[1] = p.y;
            v[2] = p.z;
            break;
        }
        case Prop::AnchorPos:
        case Prop::AnchorPosX:
        case Prop::AnchorPosY: {
            const Vec2 p = static_cast<RectTransform*>(c)->anchoredPosition();
            v[0] = n.prop == Prop::AnchorPosY ? p.y : p.x;
            v[1] = p.y;
            break;
        }
        case Prop::RotationZ:
            v[0] = static_cast<Transform*>(c)->rotationZ();
            break;
        case Prop::LocalEuler: {
            const Vec3 e = static_cast<Transform*>(c)->localEulerAngles();
            v[0] = e.x, v[1] = e.y, v[2] = e.z;
            break;
        }
        case Prop::Scale: {
            const Vec3 s = static_cast<Transform*>(c)->localScale();
            v[0] = s.x, v[1] = s.y, v[2] = s.z;
            break;
        }
        case Prop::SpriteAlpha:
            v[0] = static_cast<SpriteRenderer*>(c)->color->a;
            break;
        case Prop::GraphicAlpha:
            v[0] = static_cast<Graphic*>(c)->color->a;
            break;
        case Prop::GroupAlpha:
            v[0] = static_cast<CanvasGroup*>(c)->alpha;
            break;
        case Prop::SpriteColor:
        case Prop::GraphicColor: {
            const Color k = n.prop == Prop::SpriteColor ? static_cast<SpriteRenderer*>(c)->color
                                                        : static_cast<Graphic*>(c)->color;
            v[0] = k.r, v[1] = k.g, v[2] = k.b, v[3] = k.a;
            break;
        }
        case Prop::Fill:
            v[0] = static_cast<Image*>(c)->fillAmount;
            break;
        case Prop::SliderValue:
            v[0] = static_cast<Slider*>(c)->value();
            break;
        case Prop::Setter:
        case Prop::None:
            break;
    }
}

// Start values are read when the tween starts (after its delay): from-current and relative
// tweens resolve here.
inline void ResolveStart(Node& n, const float* arg) {
    if (!n.fixedFrom) Read(n, n.from);  // Float is given its start
    for (int d = 0; d < n.dims; ++d) {
        if (n.kind == Kind::Punch) {
            n.to[d] = arg[d];  // the punch vector; the curve always returns to `from`
        } else if (n.relative) {
            n.to[d] = n.from[d] + arg[d];
        } else if (IsRotation(n.prop)) {
            // Absolute turns measure from the angle in [0, 360), moved at most one turn
            // towards the short way (so a target far below the start still spins the long
            // way by whole turns). They end exactly on the target; the start is the same
            // angle as the current one, written in the turn's terms.
            float change = arg[d] - Wrap360(n.from[d]);
            if (change > 180)
                change -= 360;
            else if (change < -180)
                change += 360;
            n.to[d] = arg[d];
            n.from[d] = arg[d] - change;
        } else {
            n.to[d] = arg[d];
        }
    }
}

// ---- sampling ----

// How a loop plays: mirrored (yoyo's odd loops), shifted by whole changes (incremental).
struct LoopShape {
    bool backward;
    float offset;
};
inline LoopShape ShapeOf(const Node& n, int loop) {
    return {n.loopType == LoopType::Yoyo && (loop & 1),
            n.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0};
}

// Progress outside (0, 1) stops at the nearer end.
inline float EaseAt(const Node& n, float f) {
    if (!(f > 0 && f < 1)) return f <= 0 ? 0.f : 1.f;
    return n.ease == EaseOutQuad ? EaseOutQuad(f) : n.ease(f);  // the default, without a call
}
// Eased progress at `frac` of a loop played forwards or backwards.
inline float Eased(const Node& n, bool backward, double frac) {
    return EaseAt(n, static_cast<float>(backward ? 1 - frac : frac));
}

// A value tween's value at eased progress k of a loop shifted by `offset` whole changes.
// All four lanes at once (unused ones stay zero). The ends are written exactly
// (from + (to - from) need not round to `to`).
inline Float4 Lerp(const Node& n, float offset, float k) {
    const Float4 from = Load4(n.from), to = Load4(n.to);
    if (!(k > 0 && k < 1) && offset == 0) {
        if (k == 1) return to;
        if (k == 0) return from;
    }
    return from + (to - from) * (offset + k);
}

inline Float4 PunchAt(const Node& n, float k) {
    const float p = PunchCurve(k, n.swings, n.elasticity);
    float v[4] = {};
    for (int d = 0; d < n.dims; ++d) v[d] = n.from[d] + n.to[d] * p;
    return Load4(v);
}

// The value at `frac` of a loop of that shape, eased.
inline Float4 Sample(const Node& n, LoopShape shape, double frac) {
    const float k = Eased(n, shape.backward, frac);
    return n.kind == Kind::Punch ? PunchAt(n, k) : Lerp(n, shape.offset, k);
}

inline ShortWrite ShortWriteOf(const Node& n) {
    if (n.kind != Kind::Value) return ShortWrite::General;
    if (n.prop == Prop::LocalPosition && !static_cast<Transform*>(n.component)->isRect())
        return ShortWrite::LocalMove;
    if (n.prop == Prop::Position) return ShortWrite::WorldMove;
    return ShortWrite::General;
}

}  // namespace

// The steps that write targets, kept in this file: the tween phase runs through them for
// every running tween, so they inline into its loop.
struct TweenManager::Impl::ValueSteps {
    // Inline: the full step of every tween in a sequence writes through it.
    [[gnu::always_inline]] static void Write(Impl& m, const Node& n, uint32_t i, const float* v) {
        void* c = n.component;
        switch (n.prop) {
            case Prop::Position:
                static_cast<Transform*>(c)->SetPosition({v[0], v[1], v[2]});
                break;
            case Prop::PositionX:
            case Prop::PositionY: {
                auto* t = static_cast<Transform*>(c);
                Vec3 p = t->position();
                (n.prop == Prop::PositionX ? p.x : p.y) = v[0];
                t->SetPosition(p);
                break;
            }
            case Prop::LocalPosition:
                static_cast<Transform*>(c)->SetLocalPosition({v[0], v[1], v[2]});
                break;
            case Prop::LocalPositionX:
            case Prop::LocalPositionY: {
                auto* t = static_cast<Transform*>(c);
                Vec3 p = t->localPosition();
                (n.prop == Prop::LocalPositionX ? p.x : p.y) = v[0];
                t->SetLocalPosition(p);
                break;
            }
            case Prop::AnchorPos:
                static_cast<RectTransform*>(c)->SetAnchoredPosition({v[0], v[1]});
                break;
            case Prop::AnchorPosX:
            case Prop::AnchorPosY: {
                auto* t = static_cast<RectTransform*>(c);
                Vec2 p = t->anchoredPosition();
                (n.prop == Prop::AnchorPosX ? p.x : p.y) = v[0];
                t->SetAnchoredPosition(p);
                break;
            }
            case Prop::RotationZ:
                static_cast<Transform*>(c)->SetRotationZ(v[0]);
                break;
            case Prop::LocalEuler:
                static_cast<Transform*>(c)->SetLocalEulerAngles({v[0], v[1], v[2]});
                break;
            case Prop::Scale:
                static_cast<Transform*>(c)->SetLocalScale({v[0], v[1], v[2]});
                break;
            case Prop::SpriteAlpha:
                static_cast<SpriteRenderer*>(c)->color =
                    static_cast<SpriteRenderer*>(c)->color->WithAlpha(v[0]);
                break;
            case Prop::GraphicAlpha:
                static_cast<Graphic*>(c)->color = static_cast<Graphic*>(c)->color->WithAlpha(v[0]);
                break;
            case Prop::GroupAlpha:
                static_cast<CanvasGroup*>(c)->alpha = v[0];
                break;
            case Prop::SpriteColor:
                static_cast<SpriteRenderer*>(c)->color = {v[0], v[1], v[2], v[3]};
                break;
            case Prop::GraphicColor:
                static_cast<Graphic*>(c)->color = {v[0], v[1], v[2], v[3]};
                break;
            case Prop::Fill:
                static_cast<Image*>(c)->fillAmount = v[0];
                break;
            case Prop::SliderValue:
                static_cast<Slider*>(c)->SetValue(v[0]);
                break;
            case Prop::Setter:
                if (auto& s = m.C(i).setter) s(v[0]);
                break;
            case Prop::None:
                break;
        }
    }

    // The common frame of a running tween: its time stays inside the current loop, so only
    // the value changes (no start, loop end, completion or callback is due). GotoValue marks
    // when that holds (stepUntil); this does what it would do then. Returns false to leave
    // the step to the full path (which also ends the tween quietly if its target is gone).
    // Only for frames where both clocks move forward (the full path handles the others).
    // `gone` is GameObject::GoneCount(), read once for a run of short steps. Inline: the loop
    // over the running tweens takes it for nearly every tween.
    [[gnu::always_inline]] static bool StepWithinLoop(Impl& m, Node& n, uint32_t i,
                                                      const double* deltas, uint64_t gone) {
        const double t = n.time + deltas[n.unscaled];
        if (!(t < n.stepUntil) || !m.ComponentTargetAlive(n, gone)) return false;
        n.time = t;
        // Time only grows, so t stays >= loopBase, as it was when stepUntil was set: the full
        // path's clamp of the progress to [0, 1] only has the top end to cut (a backward
        // loop's bottom end), which EaseAt does.
        const float f = static_cast<float>(n.loopBias + (t - n.loopBase) * n.loopRate);
        const float k = EaseAt(n, f);
        auto* tr = static_cast<Transform*>(n.component);
        switch (n.shortWrite) {
            case ShortWrite::LocalMove: {  // a plain transform: no anchors to go through
                const Float4 v = Lerp(n, n.loopOffset, k);
                Impl::SetPlainLocalPosition(*tr, {v[0], v[1], v[2]});
                return true;
            }
            case ShortWrite::WorldMove: {
                const Float4 v = Lerp(n, n.loopOffset, k);
                tr->SetPosition({v[0], v[1], v[2]});
                return true;
            }
            case ShortWrite::General:
                break;
        }
        const Float4 v = n.kind == Kind::Punch ? PunchAt(n, k) : Lerp(n, n.loopOffset, k);
        float values[4];
        std::memcpy(values, &v, sizeof values);
        Write(m, n, i, values);
        return true;
    }

    // ---- the tween phase ----

    // Kept out of line so the common step below stays small.
    [[gnu::noinline]] static void FullStep(Impl& m, uint32_t i, double dt, double udt) {
        Node& n = m.N(i);
        // Value tweens check their target as they go; sequences check all they hold first.
        const bool check = n.kind == Kind::Sequence || n.paused;
        if (check && !(n.kind == Kind::Sequence ? m.SequenceAlive(i) : m.TargetAlive(n)))
            return m.Die(i, true);
        if (n.paused) return;
        const double d = n.unscaled ? udt : dt;
        if (!(d > 0)) return;
        const double total = n.end;
        double t = n.time + d;
        if (t > total - kEps) t = total;
        n.busy = true;
        if (n.kind == Kind::Sequence)
            m.GotoSequence(i, t, true);
        else
            m.GotoValue(n, i, t, true);
        n.busy = false;
        if (!n.alive) return;
        if (n.completeRequested) return m.CompleteNode(i);
        if (n.finished) m.Die(i, false);
    }

    template <bool kForward>
    static void StepRunning(Impl& m, double dt, double udt) {
        const size_t count = m.running.size();  // tweens made by callbacks wait for next frame
        const double deltas[2] = {dt, udt};     // by Node::unscaled
        uint64_t gone = GameObject::GoneCount();
        const Running* list = m.running.data();  // read again after a full step: it may grow
        // A step's cost is mostly waiting for its target's memory: ask for a later one's now.
        constexpr size_t kAhead = 8;
        for (size_t k = 0; k < count; ++k) {
            if (k + kAhead < count) __builtin_prefetch(list[k + kAhead].node->component, 1);
            const Running r = list[k];
            if (kForward && StepWithinLoop(m, *r.node, r.index, deltas, gone)) continue;
            if (!r.node->alive || r.node->parent != kNone) continue;
            FullStep(m, r.index, dt, udt);
            gone = GameObject::GoneCount();  // its callbacks may have destroyed objects
            list = m.running.data();
        }
    }

    // One frame of every tween running when it begins. Paused, dead and sequenced tweens have
    // no stepUntil: they always take the full path.
    static void StepAll(Impl& m, double dt, double udt) {
        if (dt > 0 && udt > 0)
            StepRunning<true>(m, dt, udt);
        else
            StepRunning<false>(m, dt, udt);
    }
};

// ---- the full step of a value tween ----

void TweenManager::Impl::GotoValue(Node& n, uint32_t i, double t, bool fire) {
    n.stepUntil = -kInf;
    if (!n.alive) return;
    if (!TargetAlive(n)) return Die(i, true);
    n.time = t;
    if (!n.started) {
        if (t <= n.delay + kEps) return;  // starts once time is past the delay
        ResolveStart(n, C(i).arg);
        n.started = true;
        if (fire && (n.callbacks & kOnStart)) {
            if (!FireCb(n, i, kOnStart)) return;
            if (!TargetAlive(n)) return Die(i, true);
        }
    }
    // Where on the timeline: which loop, how far into it, and whether the end is reached.
    const double e = std::max(0.0, t - n.delay);
    const double D = n.duration;
    int loop = 0;
    double frac = 1;
    bool finished;
    int completed;
    if (t <= n.delay + kEps) {  // rewound to before the start
        finished = false;
        frac = 0;
        completed = 0;
        n.loopStart = 0;
    } else if (n.loops >= 0 && e >= D * n.loops - kEps) {
        finished = true;
        loop = std::max(0, n.loops - 1);
        completed = n.loops;
        n.loopStart = D * n.loops;
    } else if (D <= 0) {  // endless and instant: stays at the end of the first play
        finished = false;
        completed = std::max(1, n.pass);
    } else {
        finished = false;
        if (e >= n.loopStart && e + kEps < n.loopStart + D) {
            loop = n.pass;  // still in the same loop: no division
        } else {
            loop = static_cast<int>((e + kEps) * n.invDuration);  // e >= 0: truncation floors
            n.loopStart = loop * D;
        }
        // Measured from delay + loopStart, as the short step does (loopBase).
        frac = std::clamp((t - (n.delay + n.loopStart)) * n.invDuration, 0.0, 1.0);
        completed = loop;
        if (e >= n.loopStart && n.parent == kNone && !(n.callbacks & kOnUpdate) &&
            n.prop != Prop::Setter && n.prop != Prop::SliderValue) {
            // The tests above for a later time, with kEps more to spare for rounding.
            double until = std::min(n.delay + n.loopStart + D, n.end);
            if (n.loops >= 0) until = std::min(until, n.delay + D * n.loops);
            n.stepUntil = until - 2 * kEps;
            const LoopShape shape = ShapeOf(n, loop);
            n.loopBase = n.delay + n.loopStart;
            n.loopRate = shape.backward ? -n.invDuration : n.invDuration;
            n.loopBias = shape.backward ? 1 : 0;
            n.loopOffset = shape.offset;
            n.shortWrite = ShortWriteOf(n);
        }
    }
    float v[4];
    const Float4 sampled = Sample(n, ShapeOf(n, loop), frac);
    std::memcpy(v, &sampled, sizeof v);
    ValueSteps::Write(*this, n, i, v);
    const int before = n.pass;
    const bool wasFinished = n.finished;
    n.pass = completed;
    n.finished = finished;
    if ((n.callbacks & kOnUpdate) && !FireCb(n, i, kOnUpdate)) return;
    if (!fire) return;
    for (int s = before; s < completed && (n.callbacks & kOnStep); ++s)
        if (!FireCb(n, i, kOnStep)) return;
    if (finished && !wasFinished) FireCb(n, i, kOnComplete);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Impl& m = *impl_;
    if (m.updating) return;
    Impl::Dispatch guard(m);
    m.updating = true;
    Impl::ValueSteps::StepAll(m, deltaTime, unscaledDeltaTime);
    m.updating = false;
}

}  // namespace eng
