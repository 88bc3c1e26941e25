#pragma once
// Runs the timed sequences of every component (and the global ones that outlive any component).
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Handle.h"
#include "platform/Time.h"

namespace eng {

class Component;

class CoroutineScheduler {
  public:
    explicit CoroutineScheduler(const Time& time) : time_(time) {}
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Starts a sequence owned by `owner` (nullptr: global, stopped only by Stop/StopAll(nullptr)).
    // It runs at once up to its first wait.
    CoroutineId Start(Co co, Component* owner);
    void Stop(CoroutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(CoroutineId id) const;
    size_t Count() const;

    // The "timed sequences" phase of a frame: resumes every sequence whose wait has ended.
    void Tick();

    const Time& time() const { return time_; }

  private:
    struct Entry {
        CoroutineId id;
        Co::Handle root;
        const Component* owner;
        bool alive;
    };
    static Co::Handle Leaf(Co::Handle root);
    bool Ready(const Co::Promise& p) const;
    void Resume(size_t index);
    void ReportFailure(const Entry& e);
    void Compact();

    const Time& time_;
    std::vector<Entry> entries_;
    CoroutineId nextId_ = 0;
    int depth_ = 0;
    CoroutineId running_ = 0;
};

}  // namespace eng
