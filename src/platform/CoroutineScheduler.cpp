/*
 * Steps coroutines through one list of entries: Start runs a sequence to its first wait, Tick
 * later picks those whose wait has ended, and both go through Resume, which wakes the innermost
 * nested sequence. ScheduleWait stores a wait's end in the promise, where Ready reads it. Bodies
 * may start or stop sequences while they run, so stopped entries are marked dead, and depth_ holds
 * back their erasure until the outermost call returns.
 */
#include "platform/CoroutineScheduler.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace eng {

void ScheduleWait(CoroutineScheduler* scheduler, WaitKind kind, float seconds, double& wakeAt,
                  int64_t& setFrame) {
    const Time& t = scheduler->time();
    setFrame = t.frameCount;
    // A 0.5 s game-time wait begun at time 2.0 ends at 2.5. NextFrame passes 0 seconds, and Ready
    // looks only at its frame number.
    wakeAt = (kind == WaitKind::RealTime ? t.realtimeSinceStartup : t.time) + seconds;
}

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& e : entries_)
        if (e.root) e.root.destroy();
}

// Follows the child links down to the sequence that holds the actual wait; its callers are parked
// with waitKind Child, which Ready never lets through.
Co::Handle CoroutineScheduler::Leaf(Co::Handle root) {
    Co::Handle h = root;
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool CoroutineScheduler::Ready(const Co::Promise& p) const {
    if (time_.frameCount <= p.setFrame) return false;  // never twice in one frame
    // Absorbs rounding in the summed clock, so a wait does not slip a frame when the time lands a
    // hair below wakeAt.
    constexpr double kEps = 1e-9;
    switch (p.waitKind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            return time_.time + kEps >= p.wakeAt;
        case WaitKind::RealTime:
            return time_.realtimeSinceStartup + kEps >= p.wakeAt;
        case WaitKind::Child:
            return false;
    }
    return false;
}

CoroutineId CoroutineScheduler::Start(Co co, Component* owner) {
    Co::Handle h = co.Release();
    if (!h) return 0;
    // Must precede the first resume, because the body's first wait reaches the clock through this
    // pointer.
    h.promise().scheduler = this;
    const CoroutineId id = ++nextId_;
    entries_.push_back({id, h, owner, true});
    Resume(entries_.size() - 1);
    // A sequence that ended without waiting is dropped here, so the returned id may already be
    // finished.
    Compact();
    return id;
}

void CoroutineScheduler::Resume(size_t index) {
    ++depth_;
    // Saved because a body can call Start, which resumes another sequence inside this one.
    const CoroutineId outer = running_;
    running_ = entries_[index].id;
    Co::Handle leaf = Leaf(entries_[index].root);
    leaf.promise().waitKind = WaitKind::None;
    leaf.resume();
    running_ = outer;
    --depth_;
    // Entries are only erased at depth 0, so the index still names this sequence (the vector
    // may have grown and moved while it ran, hence no reference is kept across the resume).
    Entry& e = entries_[index];
    // The exception lives in the promise, so it is reported before destroy() frees it.
    if (e.root.done() && e.root.promise().error) ReportFailure(e);
    if (e.root.done() || !e.alive) {
        e.root.destroy();
        e.root = {};
        e.alive = false;
    }
}

void CoroutineScheduler::ReportFailure(const Entry& e) {
    std::string what = "an unknown exception";
    try {
        std::rethrow_exception(e.root.promise().error);
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
    }
    // The owner is alive: stopping or destroying it would have destroyed the sequence first.
    std::string owner = "no owner (global)";
    if (e.owner) {
        int status = 0;
        char* type = abi::__cxa_demangle(typeid(*e.owner).name(), nullptr, nullptr, &status);
        owner = std::string(status == 0 ? type : typeid(*e.owner).name()) + " on \"" +
                e.owner->gameObject().name() + "\"";
        // The demangled name is a malloc buffer, or null on failure, which free ignores.
        std::free(type);
    }
    ReportLine("A timed sequence of ", owner, " stopped: ", what);
}

void CoroutineScheduler::Stop(CoroutineId id) {
    for (auto& e : entries_) {
        if (e.id != id || !e.alive) continue;
        e.alive = false;
        if (e.id != running_ && e.root) {  // a running sequence is destroyed once it suspends
            e.root.destroy();
            e.root = {};
        }
    }
    Compact();
}

void CoroutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e.owner != owner || !e.alive) continue;
        e.alive = false;
        if (e.id != running_ && e.root) {
            e.root.destroy();
            e.root = {};
        }
    }
    Compact();
}

bool CoroutineScheduler::IsRunning(CoroutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](auto& e) { return e.id == id && e.alive; });
}

size_t CoroutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e.alive; }));
}

void CoroutineScheduler::Tick() {
    // Held for the whole loop so that a Stop or Start inside a body cannot erase entries and shift
    // the indices still to visit.
    ++depth_;
    const size_t n = entries_.size();  // sequences started during this phase wait for next frame
    for (size_t i = 0; i < n; ++i) {
        // A body resumed earlier in this loop may have stopped this one; its entry stays until
        // Compact.
        if (!entries_[i].alive || !entries_[i].root) continue;
        if (!Ready(Leaf(entries_[i].root).promise())) continue;
        Resume(i);
    }
    --depth_;
    Compact();
}

void CoroutineScheduler::Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.alive || !e.root; });
}

}  // namespace eng
