// A sequence going to a time: pass by pass, its children set to `sequence time - insertion
// time` and its timed callbacks fired in time order while time moves forward.
#include <algorithm>
#include <cmath>

#include "platform/TweenInternal.h"

namespace eng {
using namespace tweens;

// The sequence's own steps; they need the manager's parts.
struct TweenManager::Impl::SequenceSteps {
    // Sets every child to the position `local` of the sequence's pass. Forward moves go in
    // time order (later children read what earlier ones left); rewinds go in reverse.
    static void SetChildren(Impl& m, uint32_t i, double local, bool fire) {
        const size_t count = m.C(i).children.size();
        for (size_t k = 0; k < count; ++k) {
            const Child ch = m.C(i).children[fire ? k : count - 1 - k];
            Node& c = m.N(ch.index);
            if (!c.alive) continue;
            const double end = c.end;
            double ct = local - ch.at;
            // An instant child runs as soon as the playhead reaches it, like a callback.
            if (fire && c.duration <= 0 && ct >= c.delay - kEps) ct = end;
            ct = std::clamp(ct, 0.0, end);
            if (ct != c.time) {
                c.busy = true;
                m.Goto(ch.index, ct, fire);
                c.busy = false;
            }
            if (!m.N(i).alive) return;
        }
    }

    // Plays the forward stretch (a, b] of a pass, [a, b] when the pass is just entered:
    // children are brought up to each callback's time before it fires.
    static void PlaySegment(Impl& m, uint32_t i, double a, double b, bool inclusive) {
        for (size_t k = 0; k < m.C(i).timedCalls.size(); ++k) {
            const double at = m.C(i).timedCalls[k].at;
            if (at > b + kEps) break;
            if (inclusive ? at < a - kEps : at <= a + kEps) continue;
            SetChildren(m, i, at, true);
            if (!m.N(i).alive) return;
            Fire(m.C(i).timedCalls[k].fn);
            if (!m.N(i).alive) return;
        }
        SetChildren(m, i, b, true);
    }

    // OnUpdate of a sequence runs once a step, before the step's loop ends are reported (as
    // for a single tween).
    static bool FireSequenceUpdate(Impl& m, uint32_t i) {
        Node& s = m.N(i);
        if (s.updateFired) return s.alive;
        s.updateFired = true;
        return m.FireCb(s, i, kOnUpdate);
    }

    // Moves forward to e, pass by pass, carrying what is left of the step into the next pass.
    static void Advance(Impl& m, uint32_t i, double e) {
        Node& s = m.N(i);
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
                        SetChildren(m, i, D - target, false);
                    else
                        PlaySegment(m, i, a, target, inclusive);
                    if (!s.alive) return;
                }
                if (s.local < D) return;
                s.passEnded = true;
                if (!FireSequenceUpdate(m, i) || !m.FireCb(i, kOnStep)) return;
                if (s.loops >= 0 && s.pass >= s.loops - 1) {
                    if (!s.finished) {
                        s.finished = true;
                        m.FireCb(i, kOnComplete);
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
            if (s.loopType != LoopType::Yoyo) SetChildren(m, i, 0, false);
        }
    }

    // Jumps to e without callbacks (rewinds, backward passes of an outer sequence).
    static void Seek(Impl& m, uint32_t i, double e) {
        Node& s = m.N(i);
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
        SetChildren(m, i, backward ? D - s.local : s.local, false);
    }
};

void TweenManager::Impl::GotoSequence(uint32_t i, double t, bool fire) {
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
        SequenceSteps::Advance(*this, i, e);
    else
        SequenceSteps::Seek(*this, i, e);
    if (s.alive) SequenceSteps::FireSequenceUpdate(*this, i);
}

}  // namespace eng
