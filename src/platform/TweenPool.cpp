// The tweens' slots: handing them out, ending tweens, recycling the slots once no callback can
// be running from them, and the manager's calls that end many tweens at once.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/TweenInternal.h"

namespace eng {
using namespace tweens;

// Takes the last freed slot if there is one, else the next unused index. Nodes sit in heap arrays
// that stay put as more are added, so the pointer stored in running remains valid.
uint32_t TweenManager::Impl::Allocate(Kind kind) {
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
    // Rebuilding the node resets its fields, so the count raised by Sweep is carried across;
    // otherwise a reused slot would repeat old generations.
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

void TweenManager::Impl::Sweep() {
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
        // Entries of freed slots must go before reuse: Allocate appends a new entry, and a
        // leftover one would step the same tween twice per frame.
        runningDirty = true;
    }
    if (runningDirty) {
        std::erase_if(running,
                      [](const Running& r) { return !r.node->alive || r.node->parent != kNone; });
        runningDirty = false;
    }
}

void TweenManager::Impl::CompleteNode(uint32_t i) {
    Node& n = N(i);
    if (!n.alive) return;
    // A callback is asking from inside this tween's own step; FullStep sees the request once that
    // step returns.
    if (n.busy) {
        n.completeRequested = true;
        return;
    }
    if (!TargetAlive(n) || (n.kind == Kind::Sequence && !SequenceAlive(i))) return Die(i, true);
    double end = TotalTime(n);
    // An endless tween goes to the end of its current pass: delay 1, duration 2, pass 3 gives 1 +
    // 4 * 2 = 9.
    if (!std::isfinite(end)) end = n.delay + (n.pass + 1.0) * n.duration;
    if (!std::isfinite(end)) end = n.time;    // holds an endless child: no end to go to
    end = std::max(end, n.delay + 2 * kEps);  // an instant tween still has to start
    n.busy = true;
    if (end > n.time || !n.started) Goto(i, end, true);
    n.busy = false;
    if (!n.alive) return;
    // Goto may already have reported completion; endless tweens never finish there, so theirs is
    // reported here.
    if (!n.finished) {
        n.finished = true;
        if (!FireCb(i, kOnComplete)) return;
    }
    Die(i, false);
}

// Collects the outermost sequences (or the tweens themselves) holding a matching tween.
template <class Match>
int TweenManager::Impl::KillMatching(Match match, bool complete) {
    Dispatch guard(*this);
    std::vector<uint32_t> roots;
    // Borrows the shared buffer's capacity. A kill made from a callback finds scratch without
    // these roots and cannot overwrite them.
    roots.swap(scratch);
    roots.clear();
    // Walks the slots, not running, because Sweep drops sequenced tweens from that list.
    for (uint32_t i = 0; i < size; ++i) {
        const Node& n = N(i);
        if (!n.alive || !match(n)) continue;
        uint32_t root = i;
        while (N(root).parent != kNone) root = N(root).parent;
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    int killed = 0;
    for (uint32_t r : roots) {
        // Ending an earlier root can run callbacks that end this one, which is then not counted.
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

TweenManager::TweenManager(Engine& engine) : impl_(new Impl(engine)) {}

TweenManager::~TweenManager() {
    delete impl_;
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
    // Tweens that callbacks add during the loop land past this count and survive.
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
        // Ended and sequenced tweens stay listed until Sweep, so they are filtered here; a
        // sequence counts as one.
        if (n.alive && n.parent == kNone) ++count;
    }
    return count;
}

}  // namespace eng
