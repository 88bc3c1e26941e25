#pragma once
// The tween library's own parts, shared by its files and by nothing else: a pool of tweens and
// sequences named by TweenId (index + generation).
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
// Where each part lives: TweenPool.cpp the slots, recycling and ending of tweens;
// TweenStep.cpp the tween phase and a value tween going to a time; TweenSequence.cpp a
// sequence going to a time; TweenBuilder.cpp the Tween handle and sequence layout;
// TweenFactories.cpp the TweenManager calls that make tweens.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace eng {
namespace tweens {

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

inline bool IsTransformProp(Prop p) {
    return p >= Prop::Position && p <= Prop::Scale;
}

inline bool IsRotation(Prop p) {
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

inline double TotalTime(const Node& n) {
    if (n.loops < 0) return n.duration > 0 ? kInf : n.delay;
    return n.delay + static_cast<double>(n.duration) * n.loops;
}

// Where a tween's timeline ends for stepping: an instant tween still needs time past its delay
// to start. Cached in Node::end.
inline void Retime(Node& n) {
    n.end = std::max(TotalTime(n), n.delay + 2 * kEps);
    n.stepUntil = -kInf;
}

}  // namespace tweens

struct TweenManager::Impl {
    using Node = tweens::Node;
    using Cold = tweens::Cold;
    using Cb = tweens::Cb;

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
        if (id.index >= size) return tweens::kNone;
        const Node& n = N(id.index);
        return n.alive && n.generation == id.generation ? id.index : tweens::kNone;
    }

    // Control calls act on top-level tweens only: a child belongs to its sequence.
    uint32_t TopLevel(TweenId id) {
        const uint32_t i = Live(id);
        return i != tweens::kNone && N(i).parent == tweens::kNone ? i : tweens::kNone;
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

    // The short step's write of a plain transform's local position: no anchors to go through.
    static void SetPlainLocalPosition(Transform& t, Vec3 p) {
        t.localPosition_ = p;
        t.Moved();
    }

    // ---- slots and sweeping (TweenPool.cpp) ----

    uint32_t Allocate(tweens::Kind kind);

    struct Dispatch {
        explicit Dispatch(Impl& m) : m_(m) { ++m_.depth; }
        ~Dispatch() {
            if (--m_.depth == 0) m_.Sweep();
        }
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;
        Impl& m_;
    };

    void Sweep();

    // Kills the outermost sequences (or the tweens themselves) holding a tween that matches.
    template <class Match>
    int KillMatching(Match match, bool complete);

    // ---- callbacks ----

    // Runs one callback slot. The function is moved out while it runs, so a callback that
    // replaces itself or re-triggers the same event cannot destroy the code it is running.
    // Out of line: the steps that may run a callback stay small.
    [[gnu::noinline]] static void Fire(std::function<void()>& slot) {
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
            case tweens::kOnStart:
                Fire(c.onStart);
                break;
            case tweens::kOnUpdate:
                Fire(c.onUpdate);
                break;
            case tweens::kOnStep:
                Fire(c.onStep);
                break;
            case tweens::kOnComplete:
                Fire(c.onComplete);
                break;
            case tweens::kOnKill:
                Fire(c.onKill);
                break;
        }
        return n.alive;
    }

    // ---- ending (CompleteNode in TweenPool.cpp) ----

    // Kills a node and everything inside it. Silent deaths (a destroyed target) run no
    // callbacks; otherwise OnKill runs for each node whose target still exists. Inline: the
    // calls that kill many tweens at once loop over it.
    void Die(uint32_t i, bool silent) {
        Node& n = N(i);
        if (!n.alive) return;
        // A sequence whose tweens all lost their targets ends as quietly as they do.
        if (!silent && n.kind == tweens::Kind::Sequence && !SequenceAlive(i)) silent = true;
        n.alive = false;
        n.stepUntil = -tweens::kInf;
        dead.push_back(i);
        if (n.parent == tweens::kNone) runningDirty = true;
        if (n.kind == tweens::Kind::Sequence) {
            const size_t count = C(i).children.size();
            for (size_t k = 0; k < count; ++k) Die(C(i).children[k].index, silent);
        }
        if (!silent && (n.callbacks & tweens::kOnKill) && TargetAlive(n)) Fire(C(i).onKill);
    }

    // Jumps to the end (an endless tween to the end of its current loop), runs what lies on
    // the way, OnComplete, then kills.
    void CompleteNode(uint32_t i);

    // ---- going to a time (TweenStep.cpp, TweenSequence.cpp) ----

    void Goto(uint32_t i, double t, bool fire) {
        Node& n = N(i);
        if (n.kind == tweens::Kind::Sequence)
            GotoSequence(i, t, fire);
        else
            GotoValue(n, i, t, fire);
    }
    void GotoValue(Node& n, uint32_t i, double t, bool fire);
    void GotoSequence(uint32_t i, double t, bool fire);
    // A sequence whose tween children all lost their targets, or whose owner is gone, ends.
    // Children with a destroyed target die silently on the way. Inline: the full step of
    // every sequence starts with it.
    bool SequenceAlive(uint32_t i) {
        if (!TargetAlive(N(i))) return false;
        bool anyTween = false, anyAlive = false;
        const size_t count = C(i).children.size();
        for (size_t k = 0; k < count; ++k) {
            const uint32_t ci = C(i).children[k].index;
            Node& c = N(ci);
            bool animates = true;  // a nested sequence of callbacks only does not count
            if (c.kind == tweens::Kind::Sequence) {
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

    // Each file's own steps, defined in it.
    struct ValueSteps;     // TweenStep.cpp
    struct SequenceSteps;  // TweenSequence.cpp
    struct Layout;         // TweenBuilder.cpp
    struct Making;         // TweenFactories.cpp
};

}  // namespace eng
