#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   eng::Co Blink() { co_await eng::WaitForSeconds(0.5f); Hide(); co_await eng::NextFrame(); ... }
//   StartCoroutine(Blink());
//
// A sequence runs at once up to its first wait (in the same tick), then resumes in the "timed
// sequences" phase of the first frame whose clock has reached the wait's end. Game-time waits
// pause with the time scale; real-time waits do not. Stopping the owner (deactivation or
// destruction) destroys the coroutine frame: later steps never run. `co_await OtherCo()` runs a
// nested sequence and resumes the caller in the same tick the nested one finishes. An exception
// escaping a nested sequence is thrown on in its caller; one escaping the outermost sequence
// stops that sequence and is reported with its owner (the game goes on without it).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class CoroutineScheduler;
enum class WaitKind : uint8_t;
// Called by the awaiters below: records when the sequence may resume.
void ScheduleWait(CoroutineScheduler* scheduler, WaitKind kind, float seconds, double& wakeAt,
                  int64_t& setFrame);

enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, Child };

class Co {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;
    using Promise = promise_type;

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double wakeAt = 0;     // seconds on the clock of waitKind
        int64_t setFrame = 0;  // frame in which the wait began; it never ends in that frame
        Handle parent;         // the sequence awaiting this one, if nested
        Handle child;          // the nested sequence this one awaits
        CoroutineScheduler* scheduler = nullptr;
        std::exception_ptr error;  // what escaped the body; the sequence has ended

        Co get_return_object() { return Co(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                // A nested sequence hands control straight back to its parent.
                if (auto p = h.promise().parent) {
                    p.promise().child = {};
                    p.promise().waitKind = WaitKind::None;
                    return p;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Co() = default;
    explicit Co(Handle h) : h_(h) {}
    Co(Co&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Co& operator=(Co&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Co(const Co&) = delete;
    Co& operator=(const Co&) = delete;
    ~Co() { Reset(); }

    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a Co runs it as a nested sequence.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().parent = parent;
        h_.promise().scheduler = parent.promise().scheduler;
        parent.promise().child = h_;
        parent.promise().waitKind = WaitKind::Child;
        return h_;  // start the child at once
    }
    // A nested sequence that failed fails its caller with the same exception.
    void await_resume() {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

  private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// A wait of `seconds` on game time (paused with the time scale) or on real time.
template <WaitKind Kind>
struct TimedWait {
    float seconds;
    explicit TimedWait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) noexcept {
        auto& p = h.promise();
        p.waitKind = Kind;
        ScheduleWait(p.scheduler, p.waitKind, seconds, p.wakeAt, p.setFrame);
    }
    void await_resume() noexcept {}
};
using WaitForSeconds = TimedWait<WaitKind::GameTime>;
using WaitForSecondsRealtime = TimedWait<WaitKind::RealTime>;

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) noexcept {
        auto& p = h.promise();
        p.waitKind = WaitKind::NextFrame;
        ScheduleWait(p.scheduler, p.waitKind, 0, p.wakeAt, p.setFrame);
    }
    void await_resume() noexcept {}
};

// Identifies one started sequence; 0 is "none".
using CoroutineId = uint64_t;

}  // namespace eng
