// The tween library: a pool of tweens and sequences named by TweenId (index + generation).
//
// Every tween is a pure function of its timeline position once its start values are resolved,
// so a step is "go to time t": loops, yoyo and sequences (which set their children to
// `sequence time - insertion time`) fall out of that. Callbacks fire only while time moves
// forward; a sequence playing backwards (yoyo) only rewinds its children.
//
// Mutation during dispatch follows mark, then sweep: a kill marks the slot dead at once (its
// callbacks stop), slots are recycled only when the outermost call into the manager returns,
// so a callback never outlives its own storage. Tweens created inside the tween phase start
// advancing on the next frame.
//
// Most frames of a running tween fall between its loop ends, where nothing is due but the new
// value. The full step marks how long that holds (Node::stepUntil); until then Step takes a
// short path that samples and writes with the same code, and takes the target as still there
// while no object has been destroyed or freed since it last looked.
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace eng {
namespace {

constexpr uint32_t kNone = UINT32_MAX;
// Times closer than this count as equal: frame steps of 1/60 s summed in floating point must
// land on a duration exactly.
constexpr double kEps = 1e-6;
constexpr double kInf = std::numeric_limits<double>::infinity();

enum class Kind : uint8_t { Value, Punch, Sequence };

// What a tween writes. Punches reuse the local position, anchored position, local rotation and
// scale properties.
enum class Prop : uint8_t {
    None,
    Position,
    PositionX,
    PositionY,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    AnchorPos,
    AnchorPosX,
    AnchorPosY,
    RotationZ,
    LocalEuler,
    Scale,
    SpriteAlpha,
    GraphicAlpha,
    GroupAlpha,
    SpriteColor,
    GraphicColor,
    Fill,
    SliderValue,
    Setter,
};

bool IsTransformProp(Prop p) {
    return p >= Prop::Position && p <= Prop::Scale;
}

bool IsRotation(Prop p) {
    return p == Prop::RotationZ || p == Prop::LocalEuler;
}

enum Cb : uint8_t { kOnStart = 1, kOnUpdate = 2, kOnStep = 4, kOnComplete = 8, kOnKill = 16 };

// What a write inside a loop does, settled when the loop's stretch is marked (stepUntil): the
// moves most tweens make skip the general sampling and dispatch.
enum class ShortWrite : uint8_t { General, LocalMove, WorldMove };

// The short step (StepWithinLoop) reads the first cache line and the values on the second;
// the rest of the node is read when a tween starts, ends, loops or is controlled.
struct alignas(64) Node {
    double time = 0;  // position on the timeline, delay included
    // Value tweens: while the next time stays below this, a step stays inside the current
    // loop with nothing due but the new value (see StepWithinLoop). -inf: take the full path.
    double stepUntil = -kInf;
    // While stepUntil holds, the loop numbered `pass` (see LoopShape) as the short step reads
    // it: its progress is loopBias + (time - loopBase) * loopRate, unclamped (a backward loop
    // runs from 1 down), and its values are shifted by loopOffset whole changes.
    double loopBase = 0;  // delay + loopStart
    double loopRate = 0;  // invDuration, negated for a backward loop
    void* component = nullptr;
    EaseFn ease = nullptr;
    // The target was there when GameObject::GoneCount() was `goneSeen`.
    uint64_t goneSeen = UINT64_MAX;
    double loopBias = 0;  // 1 for a backward loop, else 0
    float from[4] = {};
    float to[4] = {};
    float loopOffset = 0;
    bool unscaled = false;
    ShortWrite shortWrite = ShortWrite::General;
    Kind kind = Kind::Value;
    Prop prop = Prop::None;
    LoopType loopType = LoopType::Restart;
    bool alive = false;
    bool paused = false;
    uint8_t callbacks = 0;  // Cb bits of the callbacks set
    bool started = false;
    bool finished = false;
    uint8_t dims = 0;
    bool busy = false;  // being stepped right now (re-entry guard)
    bool relative = false;
    bool fixedFrom = false;  // Float: `from` is given, not read
    bool completeRequested = false;
    bool passEnded = false;    // sequence: the current pass reached its end
    bool touched = false;      // sequence: the current pass has been entered
    bool updateFired = false;  // sequence: OnUpdate ran in this step
    double loopStart = 0;      // value tweens: where the loop numbered `pass` begins
    double invDuration = 0;    // value tweens: 1 / duration (0 when instant), saves divisions
    double end = 0;            // EndTime, kept up to date by Retime
    double local = 0;          // sequence: position inside the current pass
    float delay = 0;
    float duration = 0;       // one loop (sequences: derived from their content)
    uint32_t parent = kNone;  // the sequence driving this one
    int pass = 0;             // value: completed loops; sequence: index of the current pass
    int loops = 1;            // -1: endless
    // Read when a tween starts, ends or is controlled, and by sequences.
    ObjectHandle target;
    uint32_t generation = 1;
    int swings = 0;  // punch
    float elasticity = 1;
};
static_assert(offsetof(Node, loopBias) < 64 && offsetof(Node, shortWrite) < 128 &&
                  sizeof(Node) == 192,
              "the short step reads the first line and the values on the second");

struct Child {
    uint32_t index;
    float at;
};

struct TimedCallback {
    float at;
    std::function<void()> fn;
};

// Rarely touched parts, kept apart so the per-frame loop stays in cache.
struct Cold {
    std::function<void()> onStart, onUpdate, onStep, onComplete, onKill;
    std::function<void(float)> setter;
    std::vector<Child> children;            // by insertion time, ties in insertion order
    std::vector<TimedCallback> timedCalls;  // the same order
    float appendEnd = 0;                    // where the next Append goes
    float lastStart = 0;                    // where Join goes
    float arg[4] = {};                      // the value passed to the factory
};

double TotalTime(const Node& n) {
    if (n.loops < 0) return n.duration > 0 ? kInf : n.delay;
    return n.delay + static_cast<double>(n.duration) * n.loops;
}

// Where a tween's timeline ends for stepping: an instant tween still needs time past its delay
// to start. Cached in Node::end.
void Retime(Node& n) {
    n.end = std::max(TotalTime(n), n.delay + 2 * kEps);
    n.stepUntil = -kInf;
}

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

}  // namespace

struct TweenManager::Impl {
    explicit Impl(Engine& e) : engine(e) {}

    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunk = 1u << kChunkBits;

    Engine& engine;
    // Chunks keep node addresses stable while callbacks create more tweens.
    std::vector<std::unique_ptr<Node[]>> hot;
    std::vector<std::unique_ptr<Cold[]>> cold;
    uint32_t size = 0;
    std::vector<uint32_t> freeList;
    std::vector<uint32_t> dead;  // killed, recycled at the next sweep
    struct Running {
        Node* node;
        uint32_t index;
    };
    std::vector<Running> running;  // top-level tweens in creation order
    bool runningDirty = false;
    int depth = 0;          // nesting of calls that may run callbacks
    bool updating = false;  // inside Update: a nested Update from a callback is ignored
    std::vector<uint32_t> scratch;
    std::vector<uint32_t> sweepBatch;

    Node& N(uint32_t i) { return hot[i >> kChunkBits][i & (kChunk - 1)]; }
    Cold& C(uint32_t i) { return cold[i >> kChunkBits][i & (kChunk - 1)]; }

    // Resolves an id to a live slot, or kNone.
    uint32_t Live(TweenId id) {
        if (id.index >= size) return kNone;
        const Node& n = N(id.index);
        return n.alive && n.generation == id.generation ? id.index : kNone;
    }

    bool TargetAlive(const Node& n) const {
        return n.target.IsNull() || engine.Resolve(n.target) != nullptr;
    }

    // TargetAlive for a tween of a component, which always has a target: while no object has
    // been destroyed or freed since the last look, the target is still there (nothing is read).
    bool ComponentTargetAlive(Node& n, uint64_t gone) const {
        return n.goneSeen == gone || ResolveTarget(n, gone);
    }
    [[gnu::noinline]] bool ResolveTarget(Node& n, uint64_t gone) const {
        if (!engine.Resolve(n.target)) return false;
        n.goneSeen = gone;
        return true;
    }

    // ---- allocation and sweeping ----

    uint32_t Allocate(Kind kind) {
        uint32_t i;
        if (!freeList.empty()) {
            i = freeList.back();
            freeList.pop_back();
        } else {
            if ((size & (kChunk - 1)) == 0) {
                hot.emplace_back(new Node[kChunk]);
                cold.emplace_back(new Cold[kChunk]);
            }
            i = size++;
        }
        Node& n = N(i);
        const uint32_t gen = n.generation;
        std::construct_at(&n);  // in place: no temporary to copy
        n.generation = gen;
        n.kind = kind;
        n.alive = true;
        n.ease = EaseFunction(kDefaultEase);
        Retime(n);
        running.push_back({&n, i});
        return i;
    }

    struct Dispatch {
        explicit Dispatch(Impl& m) : m_(m) { ++m_.depth; }
        ~Dispatch() {
            if (--m_.depth == 0) m_.Sweep();
        }
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;
        Impl& m_;
    };

    void Sweep() {
        while (!dead.empty()) {
            sweepBatch.swap(dead);  // releasing captures may kill more: those go round again
            for (uint32_t i : sweepBatch) {
                Node& n = N(i);
                ++n.generation;
                n.callbacks = 0;
                C(i) = Cold{};  // releases captured state
                freeList.push_back(i);
            }
            sweepBatch.clear();
            runningDirty = true;
        }
        if (runningDirty) {
            std::erase_if(running, [](const Running& r) {
                return !r.node->alive || r.node->parent != kNone;
            });
            runningDirty = false;
        }
    }

    // ---- callbacks ----

    // Runs one callback slot. The function is moved out while it runs, so a callback that
    // replaces itself or re-triggers the same event cannot destroy the code it is running.
    static void Fire(std::function<void()>& slot) {
        if (!slot) return;
        std::function<void()> f = std::move(slot);
        slot = nullptr;
        f();
        if (!slot) slot = std::move(f);
    }

    bool FireCb(uint32_t i, Cb which) { return FireCb(N(i), i, which); }
    bool FireCb(Node& n, uint32_t i, Cb which) {
        if (!(n.callbacks & which)) return n.alive;
        Cold& c = C(i);
        switch (which) {
            case kOnStart:
                Fire(c.onStart);
                break;
            case kOnUpdate:
                Fire(c.onUpdate);
                break;
            case kOnStep:
                Fire(c.onStep);
                break;
            case kOnComplete:
                Fire(c.onComplete);
                break;
            case kOnKill:
                Fire(c.onKill);
                break;
        }
        return n.alive;
    }

    // ---- death ----

    // Kills a node and everything inside it. Silent deaths (a destroyed target) run no
    // callbacks; otherwise OnKill runs for each node whose target still exists.
    void Die(uint32_t i, bool silent) {
        Node& n = N(i);
        if (!n.alive) return;
        // A sequence whose tweens all lost their targets ends as quietly as they do.
        if (!silent && n.kind == Kind::Sequence && !SequenceAlive(i)) silent = true;
        n.alive = false;
        n.stepUntil = -kInf;
        dead.push_back(i);
        if (n.parent == kNone) runningDirty = true;
        if (n.kind == Kind::Sequence) {
            const size_t count = C(i).children.size();
            for (size_t k = 0; k < count; ++k) Die(C(i).children[k].index, silent);
        }
        if (!silent && (n.callbacks & kOnKill) && TargetAlive(n)) Fire(C(i).onKill);
    }

    // ---- reading and writing the target ----

    void Read(const Node& n, float* v) {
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
                v[0] = static_cast<SpriteRenderer*>(c)->color.a;
                break;
            case Prop::GraphicAlpha:
                v[0] = static_cast<Graphic*>(c)->color.a;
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

    // Inline: the full step of every tween in a sequence writes through it.
    [[gnu::always_inline]] void Write(const Node& n, uint32_t i, const float* v) {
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
                static_cast<SpriteRenderer*>(c)->color.a = v[0];
                break;
            case Prop::GraphicAlpha:
                static_cast<Graphic*>(c)->color.a = v[0];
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
                if (auto& s = C(i).setter) s(v[0]);
                break;
            case Prop::None:
                break;
        }
    }

    // Start values are read when the tween starts (after its delay): from-current and relative
    // tweens resolve here.
    void ResolveStart(Node& n, const float* arg) {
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

    // ---- going to a time ----

    // How a loop plays: mirrored (yoyo's odd loops), shifted by whole changes (incremental).
    struct LoopShape {
        bool backward;
        float offset;
    };
    static LoopShape ShapeOf(const Node& n, int loop) {
        return {n.loopType == LoopType::Yoyo && (loop & 1),
                n.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0};
    }

    // Eased progress at `frac` of a loop played forwards or backwards.
    static float Eased(const Node& n, bool backward, double frac) {
        return EaseAt(n, static_cast<float>(backward ? 1 - frac : frac));
    }
    // Progress outside (0, 1) stops at the nearer end.
    static float EaseAt(const Node& n, float f) {
        if (!(f > 0 && f < 1)) return f <= 0 ? 0.f : 1.f;
        return n.ease == EaseOutQuad ? EaseOutQuad(f) : n.ease(f);  // the default, without a call
    }

    // A value tween's value at eased progress k of a loop shifted by `offset` whole changes.
    // All four lanes at once (unused ones stay zero). The ends are written exactly
    // (from + (to - from) need not round to `to`).
    static Float4 Lerp(const Node& n, float offset, float k) {
        const Float4 from = Load4(n.from), to = Load4(n.to);
        if (!(k > 0 && k < 1) && offset == 0) {
            if (k == 1) return to;
            if (k == 0) return from;
        }
        return from + (to - from) * (offset + k);
    }

    // The value at `frac` of a loop of that shape, eased.
    static Float4 Sample(const Node& n, LoopShape shape, double frac) {
        const float k = Eased(n, shape.backward, frac);
        return n.kind == Kind::Punch ? PunchAt(n, k) : Lerp(n, shape.offset, k);
    }

    static Float4 PunchAt(const Node& n, float k) {
        const float p = PunchCurve(k, n.swings, n.elasticity);
        float v[4] = {};
        for (int d = 0; d < n.dims; ++d) v[d] = n.from[d] + n.to[d] * p;
        return Load4(v);
    }

    // The common frame of a running tween: its time stays inside the current loop, so only
    // the value changes (no start, loop end, completion or callback is due). GotoValue marks
    // when that holds (stepUntil); this does what it would do then. Returns false to leave
    // the step to the full path (which also ends the tween quietly if its target is gone).
    // Only for frames where both clocks move forward (the full path handles the others).
    // `gone` is GameObject::GoneCount(), read once for a run of short steps.
    bool StepWithinLoop(Node& n, uint32_t i, const double* deltas, uint64_t gone) {
        const double t = n.time + deltas[n.unscaled];
        if (!(t < n.stepUntil) || !ComponentTargetAlive(n, gone)) return false;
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
                tr->localPosition_ = {v[0], v[1], v[2]};
                tr->Moved();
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
        Write(n, i, values);
        return true;
    }

    static ShortWrite ShortWriteOf(const Node& n) {
        if (n.kind != Kind::Value) return ShortWrite::General;
        if (n.prop == Prop::LocalPosition && !static_cast<Transform*>(n.component)->isRect())
            return ShortWrite::LocalMove;
        if (n.prop == Prop::Position) return ShortWrite::WorldMove;
        return ShortWrite::General;
    }

    void Goto(uint32_t i, double t, bool fire) {
        Node& n = N(i);
        if (n.kind == Kind::Sequence)
            GotoSequence(i, t, fire);
        else
            GotoValue(n, i, t, fire);
    }

    void GotoValue(Node& n, uint32_t i, double t, bool fire) {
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
        Write(n, i, v);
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

    // A sequence whose tween children all lost their targets, or whose owner is gone, ends.
    // Children with a destroyed target die silently on the way.
    bool SequenceAlive(uint32_t i) {
        if (!TargetAlive(N(i))) return false;
        bool anyTween = false, anyAlive = false;
        const size_t count = C(i).children.size();
        for (size_t k = 0; k < count; ++k) {
            const uint32_t ci = C(i).children[k].index;
            Node& c = N(ci);
            bool animates = true;  // a nested sequence of callbacks only does not count
            if (c.kind == Kind::Sequence) {
                animates = !C(ci).children.empty();
                if (c.alive && !SequenceAlive(ci)) Die(ci, true);
            } else if (c.alive && !TargetAlive(c)) {
                Die(ci, true);
            }
            if (animates) {
                anyTween = true;
                anyAlive |= c.alive;
            }
        }
        return !anyTween || anyAlive;
    }

    // Sets every child to the position `local` of the sequence's pass. Forward moves go in
    // time order (later children read what earlier ones left); rewinds go in reverse.
    void SetChildren(uint32_t i, double local, bool fire) {
        const size_t count = C(i).children.size();
        for (size_t k = 0; k < count; ++k) {
            const Child ch = C(i).children[fire ? k : count - 1 - k];
            Node& c = N(ch.index);
            if (!c.alive) continue;
            const double end = c.end;
            double ct = local - ch.at;
            // An instant child runs as soon as the playhead reaches it, like a callback.
            if (fire && c.duration <= 0 && ct >= c.delay - kEps) ct = end;
            ct = std::clamp(ct, 0.0, end);
            if (ct != c.time) {
                c.busy = true;
                Goto(ch.index, ct, fire);
                c.busy = false;
            }
            if (!N(i).alive) return;
        }
    }

    // Plays the forward stretch (a, b] of a pass, [a, b] when the pass is just entered:
    // children are brought up to each callback's time before it fires.
    void PlaySegment(uint32_t i, double a, double b, bool inclusive) {
        for (size_t k = 0; k < C(i).timedCalls.size(); ++k) {
            const double at = C(i).timedCalls[k].at;
            if (at > b + kEps) break;
            if (inclusive ? at < a - kEps : at <= a + kEps) continue;
            SetChildren(i, at, true);
            if (!N(i).alive) return;
            Fire(C(i).timedCalls[k].fn);
            if (!N(i).alive) return;
        }
        SetChildren(i, b, true);
    }

    void GotoSequence(uint32_t i, double t, bool fire) {
        Node& s = N(i);
        if (!s.alive) return;
        if (!TargetAlive(s)) return Die(i, true);
        s.time = t;
        if (!s.started) {
            if (t <= s.delay + kEps) return;
            s.started = true;
            if (fire && !FireCb(i, kOnStart)) return;
        }
        const double e = std::max(0.0, t - s.delay);
        const double played =
            s.pass == 0 ? s.local : s.pass * static_cast<double>(s.duration) + s.local;
        s.updateFired = false;
        if (fire && e >= played)
            Advance(i, e);
        else
            Seek(i, e);
        if (s.alive) FireSequenceUpdate(i);
    }

    // OnUpdate of a sequence runs once a step, before the step's loop ends are reported (as
    // for a single tween).
    bool FireSequenceUpdate(uint32_t i) {
        Node& s = N(i);
        if (s.updateFired) return s.alive;
        s.updateFired = true;
        return FireCb(s, i, kOnUpdate);
    }

    // Moves forward to e, pass by pass, carrying what is left of the step into the next pass.
    void Advance(uint32_t i, double e) {
        Node& s = N(i);
        const double D = s.duration;
        while (s.alive) {
            const double passStart = s.pass == 0 ? 0.0 : s.pass * D;
            if (!s.passEnded) {
                double target = std::min(e - passStart, D);
                if (target >= D - kEps) target = D;
                if (target > s.local || !s.touched) {
                    const bool inclusive = !s.touched;
                    const double a = s.local;
                    s.touched = true;
                    s.local = target;
                    if (s.loopType == LoopType::Yoyo && (s.pass & 1))
                        SetChildren(i, D - target, false);
                    else
                        PlaySegment(i, a, target, inclusive);
                    if (!s.alive) return;
                }
                if (s.local < D) return;
                s.passEnded = true;
                if (!FireSequenceUpdate(i) || !FireCb(i, kOnStep)) return;
                if (s.loops >= 0 && s.pass >= s.loops - 1) {
                    if (!s.finished) {
                        s.finished = true;
                        FireCb(i, kOnComplete);
                    }
                    return;
                }
                if (D <= 0 && s.loops < 0) return;  // endless and instant: one pass per step
            }
            if (e - (passStart + D) <= kEps && D > 0) return;  // the next pass starts later
            ++s.pass;
            s.local = 0;
            s.passEnded = false;
            s.touched = false;
            if (s.loopType != LoopType::Yoyo) SetChildren(i, 0, false);
        }
    }

    // Jumps to e without callbacks (rewinds, backward passes of an outer sequence).
    void Seek(uint32_t i, double e) {
        Node& s = N(i);
        const double D = s.duration;
        if (s.loops >= 0 && e >= D * s.loops - kEps) {
            s.pass = std::max(0, s.loops - 1);
            s.local = D;
            s.passEnded = true;
        } else if (D > 0 && std::isfinite(D)) {
            s.pass = static_cast<int>(std::floor((e + kEps) / D));
            s.local = std::max(0.0, e - s.pass * D);
            s.passEnded = false;
            s.finished = false;
        } else {
            s.pass = 0;
            s.local = e;
            s.passEnded = false;
            s.finished = false;
        }
        s.touched = s.local > 0 || s.passEnded;
        const bool backward = s.loopType == LoopType::Yoyo && (s.pass & 1);
        SetChildren(i, backward ? D - s.local : s.local, false);
    }

    // ---- sequence layout ----

    // Span of a child on its sequence's timeline: its delay and every loop.
    static double Span(const Node& c) { return TotalTime(c); }

    void Relayout(uint32_t i) {
        while (i != kNone) {
            Node& s = N(i);
            Cold& c = C(i);
            double d = c.appendEnd;
            for (const Child& ch : c.children) d = std::max(d, ch.at + Span(N(ch.index)));
            for (const TimedCallback& cb : c.timedCalls) d = std::max(d, double(cb.at));
            s.duration = static_cast<float>(d);
            Retime(s);
            i = s.parent;
        }
    }

    bool Busy(uint32_t i) {
        for (; i != kNone; i = N(i).parent)
            if (N(i).busy) return true;
        return false;
    }

    bool IsAncestor(uint32_t a, uint32_t of) {
        for (uint32_t i = of; i != kNone; i = N(i).parent)
            if (i == a) return true;
        return false;
    }

    void InsertChild(uint32_t seq, float at, uint32_t child) {
        Node& c = N(child);
        if (c.parent != kNone || c.started || c.time > 0 || IsAncestor(child, seq)) {
            Log::Write("Tween: only a fresh tween can go into a sequence");
            return;
        }
        at = std::max(0.f, at);
        c.parent = seq;
        runningDirty = true;
        auto& kids = C(seq).children;
        auto pos = std::upper_bound(kids.begin(), kids.end(), at,
                                    [](float t, const Child& k) { return t < k.at; });
        kids.insert(pos, Child{child, at});
        C(seq).lastStart = at;
        Relayout(seq);
    }

    void InsertCall(uint32_t seq, float at, std::function<void()> fn) {
        at = std::max(0.f, at);
        auto& calls = C(seq).timedCalls;
        auto pos = std::upper_bound(calls.begin(), calls.end(), at,
                                    [](float t, const TimedCallback& k) { return t < k.at; });
        calls.insert(pos, TimedCallback{at, std::move(fn)});
        C(seq).lastStart = at;
        Relayout(seq);
    }

    // ---- control ----

    // Jumps to the end (an endless tween to the end of its current loop), runs what lies on
    // the way, OnComplete, then kills.
    void CompleteNode(uint32_t i) {
        Node& n = N(i);
        if (!n.alive) return;
        if (n.busy) {
            n.completeRequested = true;
            return;
        }
        if (!TargetAlive(n) || (n.kind == Kind::Sequence && !SequenceAlive(i))) return Die(i, true);
        double end = TotalTime(n);
        if (!std::isfinite(end)) end = n.delay + (n.pass + 1.0) * n.duration;
        if (!std::isfinite(end)) end = n.time;    // holds an endless child: no end to go to
        end = std::max(end, n.delay + 2 * kEps);  // an instant tween still has to start
        n.busy = true;
        if (end > n.time || !n.started) Goto(i, end, true);
        n.busy = false;
        if (!n.alive) return;
        if (!n.finished) {
            n.finished = true;
            if (!FireCb(i, kOnComplete)) return;
        }
        Die(i, false);
    }

    // One frame of every tween running when it begins. Paused, dead and sequenced tweens have
    // no stepUntil: they always take the full path.
    void StepAll(double dt, double udt) {
        if (dt > 0 && udt > 0)
            StepRunning<true>(dt, udt);
        else
            StepRunning<false>(dt, udt);
    }

    template <bool kForward>
    void StepRunning(double dt, double udt) {
        const size_t count = running.size();  // tweens made by callbacks wait for next frame
        const double deltas[2] = {dt, udt};   // by Node::unscaled
        uint64_t gone = GameObject::GoneCount();
        const Running* list = running.data();  // read again after a full step: it may grow
        // A step's cost is mostly waiting for its target's memory: ask for a later one's now.
        constexpr size_t kAhead = 8;
        for (size_t k = 0; k < count; ++k) {
            if (k + kAhead < count) __builtin_prefetch(list[k + kAhead].node->component, 1);
            const Running r = list[k];
            if (kForward && StepWithinLoop(*r.node, r.index, deltas, gone)) continue;
            if (!r.node->alive || r.node->parent != kNone) continue;
            FullStep(r.index, dt, udt);
            gone = GameObject::GoneCount();  // its callbacks may have destroyed objects
            list = running.data();
        }
    }

    // Kept out of line so the common step above stays small.
    [[gnu::noinline]] void FullStep(uint32_t i, double dt, double udt) {
        Node& n = N(i);
        // Value tweens check their target as they go; sequences check all they hold first.
        const bool check = n.kind == Kind::Sequence || n.paused;
        if (check && !(n.kind == Kind::Sequence ? SequenceAlive(i) : TargetAlive(n)))
            return Die(i, true);
        if (n.paused) return;
        const double d = n.unscaled ? udt : dt;
        if (!(d > 0)) return;
        const double total = n.end;
        double t = n.time + d;
        if (t > total - kEps) t = total;
        n.busy = true;
        if (n.kind == Kind::Sequence)
            GotoSequence(i, t, true);
        else
            GotoValue(n, i, t, true);
        n.busy = false;
        if (!n.alive) return;
        if (n.completeRequested) return CompleteNode(i);
        if (n.finished) Die(i, false);
    }

    // Control calls act on top-level tweens only: a child belongs to its sequence.
    uint32_t TopLevel(TweenId id) {
        const uint32_t i = Live(id);
        return i != kNone && N(i).parent == kNone ? i : kNone;
    }

    struct Recipe {
        Kind kind;
        Prop prop;
        uint8_t dims;
        const Component* component;
        float duration;
        float arg[4];
    };

    Tween Make(TweenManager* self, const Recipe& s) {
        const uint32_t i = Allocate(s.kind);
        Node& n = N(i);
        n.prop = s.prop;
        n.dims = s.dims;
        n.component = const_cast<Component*>(s.component);
        n.target = s.component->gameObject().handle();
        n.duration = std::max(0.f, s.duration);
        n.invDuration = n.duration > 0 ? 1.0 / n.duration : 0.0;
        Retime(n);
        std::copy(s.arg, s.arg + 4, C(i).arg);
        return Tween(self, TweenId{i, n.generation});
    }

    // Vibrato counts swings per second of the punch.
    Tween Punch(TweenManager* self, const Recipe& s, int vibrato, float elasticity) {
        Tween tw = Make(self, s);
        Node& n = N(tw.id().index);
        n.swings = std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * s.duration)));
        n.elasticity = std::clamp(elasticity, 0.f, 1.f);
        return tw;
    }

    // Collects the outermost sequences (or the tweens themselves) holding a matching tween.
    template <class Match>
    int KillMatching(Match match, bool complete) {
        Dispatch guard(*this);
        std::vector<uint32_t> roots;
        roots.swap(scratch);
        roots.clear();
        for (uint32_t i = 0; i < size; ++i) {
            const Node& n = N(i);
            if (!n.alive || !match(n)) continue;
            uint32_t root = i;
            while (N(root).parent != kNone) root = N(root).parent;
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        int killed = 0;
        for (uint32_t r : roots) {
            if (!N(r).alive) continue;
            ++killed;
            if (complete)
                CompleteNode(r);
            else
                Die(r, false);
        }
        roots.swap(scratch);
        return killed;
    }
};

// ---- Tween (builder and handle) ----------------------------------------------------------

#define TWEEN_REF                        \
    if (!m_) return *this;               \
    auto& impl = *m_->impl_;             \
    const uint32_t idx = impl.Live(id_); \
    if (idx == kNone) return *this;      \
    Node& node = impl.N(idx);            \
    (void)node

Tween& Tween::SetEase(Ease e) {
    TWEEN_REF;
    node.ease = EaseFunction(e);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TWEEN_REF;
    if (node.started) return *this;
    node.delay = std::max(0.f, seconds);
    Retime(node);
    impl.Relayout(node.parent);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TWEEN_REF;
    node.loops = loops < 0 ? -1 : std::max(1, loops);
    node.loopType = type;
    Retime(node);
    impl.Relayout(node.parent);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TWEEN_REF;
    node.relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    TWEEN_REF;
    node.unscaled = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetOwner(GameObject& owner) {
    TWEEN_REF;
    if (node.target.IsNull()) node.target = owner.handle();
    return *this;
}

namespace {
template <class Slot>
void SetCallback(Node& node, uint8_t bit, Slot& slot, std::function<void()> fn) {
    node.stepUntil = -kInf;  // an OnUpdate has to run every step
    slot = std::move(fn);
    if (slot)
        node.callbacks |= bit;
    else
        node.callbacks &= static_cast<uint8_t>(~bit);
}
}  // namespace

Tween& Tween::OnStart(std::function<void()> fn) {
    TWEEN_REF;
    SetCallback(node, kOnStart, impl.C(idx).onStart, std::move(fn));
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    TWEEN_REF;
    SetCallback(node, kOnUpdate, impl.C(idx).onUpdate, std::move(fn));
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    TWEEN_REF;
    SetCallback(node, kOnStep, impl.C(idx).onStep, std::move(fn));
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    TWEEN_REF;
    SetCallback(node, kOnComplete, impl.C(idx).onComplete, std::move(fn));
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    TWEEN_REF;
    SetCallback(node, kOnKill, impl.C(idx).onKill, std::move(fn));
    return *this;
}

Tween& Tween::Insert(float atTime, Tween child) {
    TWEEN_REF;
    if (node.kind != Kind::Sequence || child.m_ != m_ || impl.Busy(idx)) return *this;
    const uint32_t c = impl.Live(child.id_);
    if (c == kNone || c == idx) return *this;
    impl.InsertChild(idx, atTime, c);
    return *this;
}

Tween& Tween::InsertCallback(float atTime, std::function<void()> fn) {
    TWEEN_REF;
    if (node.kind != Kind::Sequence || impl.Busy(idx)) return *this;
    impl.InsertCall(idx, atTime, std::move(fn));
    return *this;
}

Tween& Tween::Append(Tween child) {
    TWEEN_REF;
    if (node.kind != Kind::Sequence) return *this;
    const float at = node.duration;
    const uint32_t c = impl.Live(child.id_);
    Insert(at, child);
    if (c != kNone && impl.N(c).parent == idx) {
        impl.C(idx).appendEnd = static_cast<float>(at + TweenManager::Impl::Span(impl.N(c)));
        impl.Relayout(idx);
    }
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    TWEEN_REF;
    if (node.kind != Kind::Sequence || impl.Busy(idx)) return *this;
    impl.C(idx).lastStart = node.duration;
    impl.C(idx).appendEnd = node.duration + std::max(0.f, seconds);
    impl.Relayout(idx);
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> fn) {
    TWEEN_REF;
    return InsertCallback(node.duration, std::move(fn));
}

Tween& Tween::Join(Tween child) {
    TWEEN_REF;
    if (node.kind != Kind::Sequence) return *this;
    const float at = impl.C(idx).lastStart;
    return Insert(at, child);
}

#undef TWEEN_REF

void Tween::Kill(bool complete) {
    if (!m_) return;
    auto& impl = *m_->impl_;
    const uint32_t i = impl.TopLevel(id_);
    if (i == kNone) return;
    TweenManager::Impl::Dispatch guard(impl);
    if (complete)
        impl.CompleteNode(i);
    else
        impl.Die(i, false);
}

void Tween::Complete() {
    Kill(true);
}

void Tween::Pause() {
    if (!m_) return;
    if (const uint32_t i = m_->impl_->TopLevel(id_); i != kNone) {
        m_->impl_->N(i).paused = true;
        m_->impl_->N(i).stepUntil = -kInf;
    }
}

void Tween::Play() {
    if (!m_) return;
    if (const uint32_t i = m_->impl_->TopLevel(id_); i != kNone) m_->impl_->N(i).paused = false;
}

bool Tween::IsActive() const {
    return m_ && m_->impl_->Live(id_) != kNone;
}

bool Tween::IsPlaying() const {
    if (!m_) return false;
    const uint32_t i = m_->impl_->Live(id_);
    return i != kNone && !m_->impl_->N(i).paused;
}

float Tween::Duration(bool includeLoops) const {
    if (!m_) return 0;
    const uint32_t i = m_->impl_->Live(id_);
    if (i == kNone) return 0;
    const Node& n = m_->impl_->N(i);
    if (!includeLoops) return n.duration;
    if (n.loops < 0) return n.duration > 0 ? std::numeric_limits<float>::infinity() : 0.f;
    return n.duration * static_cast<float>(n.loops);
}

float Tween::Elapsed() const {
    if (!m_) return 0;
    const uint32_t i = m_->impl_->Live(id_);
    if (i == kNone) return 0;
    const Node& n = m_->impl_->N(i);
    return static_cast<float>(std::max(0.0, n.time - n.delay));
}

// ---- TweenManager ------------------------------------------------------------------------

TweenManager::TweenManager(Engine& engine) : impl_(new Impl(engine)) {}

TweenManager::~TweenManager() {
    delete impl_;
}

#define RECIPE(kind, prop, dims, comp, dur, ...) \
    Impl::Recipe {                               \
        kind, prop, dims, &(comp), dur, {        \
            __VA_ARGS__                          \
        }                                        \
    }
#define MAKE(...) impl_->Make(this, RECIPE(__VA_ARGS__))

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
    Tween tw = MAKE(Kind::Value, Prop::Setter, 1, owner.transform(), d, to);
    const uint32_t i = tw.id().index;
    Node& n = impl_->N(i);
    n.fixedFrom = true;
    n.from[0] = from;
    impl_->C(i).setter = std::move(setter);
    return tw;
}

Tween TweenManager::PunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float el) {
    return impl_->Punch(
        this, RECIPE(Kind::Punch, Prop::LocalPosition, 3, t, d, punch.x, punch.y, punch.z), vibrato,
        el);
}
Tween TweenManager::PunchAnchorPos(RectTransform& t, Vec2 punch, float d, int vibrato, float el) {
    return impl_->Punch(this, RECIPE(Kind::Punch, Prop::AnchorPos, 2, t, d, punch.x, punch.y),
                        vibrato, el);
}
Tween TweenManager::PunchRotation(Transform& t, Vec3 punch, float d, int vibrato, float el) {
    return impl_->Punch(this,
                        RECIPE(Kind::Punch, Prop::LocalEuler, 3, t, d, punch.x, punch.y, punch.z),
                        vibrato, el);
}
Tween TweenManager::PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float el) {
    return impl_->Punch(this, RECIPE(Kind::Punch, Prop::Scale, 3, t, d, punch.x, punch.y, punch.z),
                        vibrato, el);
}

#undef MAKE
#undef RECIPE

Tween TweenManager::Sequence() {
    const uint32_t i = impl_->Allocate(Kind::Sequence);
    return Tween(this, TweenId{i, impl_->N(i).generation});
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> fn, GameObject* owner) {
    Tween seq = Sequence();
    if (owner) seq.SetOwner(*owner);
    seq.InsertCallback(std::max(0.f, seconds), std::move(fn));
    return seq;
}

int TweenManager::Kill(const GameObject& target, bool complete) {
    const ObjectHandle h = target.handle();
    return impl_->KillMatching([h](const Node& n) { return n.target == h; }, complete);
}

int TweenManager::Kill(const Transform& target, bool complete) {
    const void* t = &target;
    return impl_->KillMatching(
        [t](const Node& n) { return n.component == t && IsTransformProp(n.prop); }, complete);
}

void TweenManager::KillAll(bool complete) {
    Impl& m = *impl_;
    Impl::Dispatch guard(m);
    const size_t n = m.running.size();
    for (size_t k = 0; k < n; ++k) {
        const uint32_t i = m.running[k].index;
        if (!m.N(i).alive || m.N(i).parent != kNone) continue;
        if (complete)
            m.CompleteNode(i);
        else
            m.Die(i, false);
    }
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const Impl::Running& r : impl_->running) {
        const Node& n = *r.node;
        if (n.alive && n.parent == kNone) ++count;
    }
    return count;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Impl& m = *impl_;
    if (m.updating) return;
    Impl::Dispatch guard(m);
    m.updating = true;
    m.StepAll(deltaTime, unscaledDeltaTime);
    m.updating = false;
}

}  // namespace eng
