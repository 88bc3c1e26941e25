// The Tween handle: the builder calls that shape a tween before it runs, the control calls
// that act on a running one, and laying out a sequence's children on its timeline.
#include <algorithm>
#include <functional>
#include <limits>

#include "platform/Log.h"
#include "platform/TweenInternal.h"

namespace eng {
using namespace tweens;

namespace {

// Span of a child on its sequence's timeline: its delay and every loop.
inline double Span(const Node& c) {
    // Delay 0.5, duration 0.3 and 2 loops give 1.1. An endless child with a duration above zero
    // gives infinity, which then becomes the length of the sequence holding it.
    return TotalTime(c);
}

// The bit in node.callbacks mirrors whether the slot holds a function. FireCb tests that bit
// before it touches the cold data, so the two have to change together; passing an empty function
// clears both.
template <class Slot>
inline void SetCallback(Node& node, uint8_t bit, Slot& slot, std::function<void()> fn) {
    node.stepUntil = -kInf;  // an OnUpdate has to run every step
    slot = std::move(fn);
    if (slot)
        node.callbacks |= bit;
    else
        node.callbacks &= static_cast<uint8_t>(~bit);
}

}  // namespace

// ---- sequence layout ----

// Where a sequence's children and callbacks sit, and how long that makes it.
struct TweenManager::Impl::Layout {
    // Works out the length afresh as the latest of appendEnd, the children's ends and the callback
    // times, then climbs to the parent, whose own length depends on this one. With appendEnd 0.5
    // and a child at 0.3 spanning 0.4, the duration becomes 0.7. Starting from kNone does nothing,
    // so callers can pass the parent of a top-level tween.
    static void Relayout(Impl& m, uint32_t i) {
        while (i != kNone) {
            Node& s = m.N(i);
            Cold& c = m.C(i);
            // Starting from appendEnd keeps a trailing interval in the length, though no child or
            // callback marks its end.
            double d = c.appendEnd;
            for (const Child& ch : c.children) d = std::max(d, ch.at + Span(m.N(ch.index)));
            for (const TimedCallback& cb : c.timedCalls) d = std::max(d, double(cb.at));
            s.duration = static_cast<float>(d);
            Retime(s);
            i = s.parent;
        }
    }

    // Looks at the sequence and each one around it. An insert may reallocate the children or
    // callback vectors and changes durations up the chain, so the builder calls refuse it while
    // any of these is being stepped.
    static bool Busy(Impl& m, uint32_t i) {
        for (; i != kNone; i = m.N(i).parent)
            if (m.N(i).busy) return true;
        return false;
    }

    // Also true when both are the same node. Nesting a sequence inside its own descendant would
    // close the parent chain into a ring, and the loops that climb to kNone would never end.
    static bool IsAncestor(Impl& m, uint32_t a, uint32_t of) {
        for (uint32_t i = of; i != kNone; i = m.N(i).parent)
            if (i == a) return true;
        return false;
    }

    static void InsertChild(Impl& m, uint32_t seq, float at, uint32_t child) {
        Node& c = m.N(child);
        if (c.parent != kNone || c.started || c.time > 0 || IsAncestor(m, child, seq)) {
            Log::Write("Tween: only a fresh tween can go into a sequence");
            return;
        }
        at = std::max(0.f, at);
        c.parent = seq;
        // The child now has a parent and no longer belongs in the list of top-level tweens.
        m.runningDirty = true;
        auto& kids = m.C(seq).children;
        // upper_bound places a new child after those with an equal time, which keeps ties in
        // insertion order: 0.3 added to 0, 0.3, 0.5 lands just before 0.5.
        auto pos = std::upper_bound(kids.begin(), kids.end(), at,
                                    [](float t, const Child& k) { return t < k.at; });
        kids.insert(pos, Child{child, at});
        m.C(seq).lastStart = at;
        Relayout(m, seq);
    }

    static void InsertCall(Impl& m, uint32_t seq, float at, std::function<void()> fn) {
        at = std::max(0.f, at);
        auto& calls = m.C(seq).timedCalls;
        auto pos = std::upper_bound(calls.begin(), calls.end(), at,
                                    [](float t, const TimedCallback& k) { return t < k.at; });
        calls.insert(pos, TimedCallback{at, std::move(fn)});
        // Callbacks move lastStart too, so a Join right after InsertCallback(0.3) starts at 0.3.
        m.C(seq).lastStart = at;
        Relayout(m, seq);
    }
};

// ---- building ----

#define TWEEN_REF                        \
    if (!m_) return *this;               \
    auto& impl = *m_->impl_;             \
    const uint32_t idx = impl.Live(id_); \
    if (idx == kNone) return *this;      \
    Node& node = impl.N(idx);            \
    (void)node

Tween& Tween::SetEase(Ease e) {
    // The macro returns early when the handle is empty or its tween has ended, so a chain of calls
    // on a dead tween does nothing. Past it, idx and node name the live slot.
    TWEEN_REF;
    node.ease = EaseFunction(e);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TWEEN_REF;
    // The node's time counts the delay as well, so changing the delay after the start would shift
    // the position inside the loop.
    if (node.started) return *this;
    node.delay = std::max(0.f, seconds);
    Retime(node);
    TweenManager::Impl::Layout::Relayout(impl, node.parent);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TWEEN_REF;
    // Any negative count means endless and 0 plays once.
    node.loops = loops < 0 ? -1 : std::max(1, loops);
    node.loopType = type;
    Retime(node);
    TweenManager::Impl::Layout::Relayout(impl, node.parent);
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
    // The first owner stays: a tween made for a component, or a sequence already tied to an
    // object, keeps its target.
    if (node.target.IsNull()) node.target = owner.handle();
    return *this;
}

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
    // The child's id indexes the slots of its own manager, so a handle from another manager would
    // name an unrelated tween here.
    if (node.kind != Kind::Sequence || child.m_ != m_ ||
        TweenManager::Impl::Layout::Busy(impl, idx))
        return *this;
    const uint32_t c = impl.Live(child.id_);
    if (c == kNone || c == idx) return *this;
    TweenManager::Impl::Layout::InsertChild(impl, idx, atTime, c);
    return *this;
}

Tween& Tween::InsertCallback(float atTime, std::function<void()> fn) {
    TWEEN_REF;
    if (node.kind != Kind::Sequence || TweenManager::Impl::Layout::Busy(impl, idx)) return *this;
    TweenManager::Impl::Layout::InsertCall(impl, idx, atTime, std::move(fn));
    return *this;
}

Tween& Tween::Append(Tween child) {
    TWEEN_REF;
    if (node.kind != Kind::Sequence) return *this;
    // Read before Insert, which lengthens the sequence. The child goes after everything laid out
    // so far, inserted children included: with one child running from 0 to 1, a 0.5 s child starts
    // at 1 and appendEnd becomes 1.5.
    const float at = node.duration;
    const uint32_t c = impl.Live(child.id_);
    Insert(at, child);
    if (c != kNone && impl.N(c).parent == idx) {
        impl.C(idx).appendEnd = static_cast<float>(at + Span(impl.N(c)));
        TweenManager::Impl::Layout::Relayout(impl, idx);
    }
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    TWEEN_REF;
    if (node.kind != Kind::Sequence || TweenManager::Impl::Layout::Busy(impl, idx)) return *this;
    // A Join after an interval starts where the interval begins. Both fields need the old
    // duration, so Relayout comes last.
    impl.C(idx).lastStart = node.duration;
    impl.C(idx).appendEnd = node.duration + std::max(0.f, seconds);
    TweenManager::Impl::Layout::Relayout(impl, idx);
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> fn) {
    TWEEN_REF;
    // A callback at the current end adds no length, so a following Append starts at the same time.
    return InsertCallback(node.duration, std::move(fn));
}

Tween& Tween::Join(Tween child) {
    TWEEN_REF;
    if (node.kind != Kind::Sequence) return *this;
    // Insert stores this same time back into lastStart, so several Joins in a row all start
    // together.
    const float at = impl.C(idx).lastStart;
    return Insert(at, child);
}

#undef TWEEN_REF

// ---- control ----

void Tween::Kill(bool complete) {
    if (!m_) return;
    auto& impl = *m_->impl_;
    const uint32_t i = impl.TopLevel(id_);
    if (i == kNone) return;
    // Holds off the sweep while OnKill and the other callbacks run. Inside a callback the depth is
    // already above zero, and the slot is recycled only when the outermost guard ends.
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
        // Sends the next step down the full path instead of letting the current loop's short steps
        // carry on.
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
    // An endless tween of zero length reports 0, in line with TotalTime, which ends it at its
    // delay.
    if (n.loops < 0) return n.duration > 0 ? std::numeric_limits<float>::infinity() : 0.f;
    return n.duration * static_cast<float>(n.loops);
}

float Tween::Elapsed() const {
    if (!m_) return 0;
    const uint32_t i = m_->impl_->Live(id_);
    if (i == kNone) return 0;
    const Node& n = m_->impl_->N(i);
    // Stays at 0 during the delay: with a delay of 0.2, a time of 0.5 gives 0.3.
    return static_cast<float>(std::max(0.0, n.time - n.delay));
}

}  // namespace eng
