#pragma once
// Multicast callbacks.
//
// Event<Args...>: subscribers added and removed by the token Add returns (the "reference").
// CallbackList: the parameterless list of screen elements, with listeners bound in the layout
// (always run first) and listeners added at run time (RemoveAllListeners drops only those).
//
// Both are safe to change while they are being raised: a listener removed during dispatch is not
// called afterwards, one added during dispatch is first called at the next raise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

using ListenerId = uint64_t;

template <class... Args>
class Event {
  public:
    using Fn = std::function<void(Args...)>;

    ListenerId Add(Fn fn) {
        const ListenerId id = ++nextId_;
        listeners_.push_back({id, std::move(fn), true});
        return id;
    }
    void Remove(ListenerId id) {
        for (auto& l : listeners_)
            if (l.id == id) l.alive = false;
        Compact();
    }
    void Clear() {
        for (auto& l : listeners_) l.alive = false;
        Compact();
    }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                 [](const Entry& e) { return e.alive; }));
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t n = listeners_.size();  // added during dispatch: next time
        for (size_t i = 0; i < n; ++i) {
            if (!listeners_[i].alive) continue;
            Fn fn = listeners_[i].fn;  // copy: the vector may grow while fn runs
            fn(args...);
        }
        --depth_;
        Compact();
    }

  private:
    struct Entry {
        ListenerId id;
        Fn fn;
        bool alive;
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return !e.alive; });
    }
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 0;
    int depth_ = 0;
};

class CallbackList {
  public:
    using Fn = std::function<void()>;

    // A listener bound in the screen layout; it survives RemoveAllListeners.
    ListenerId AddPersistent(Fn fn) { return Insert(std::move(fn), true); }
    // A run-time listener.
    ListenerId AddListener(Fn fn) { return Insert(std::move(fn), false); }
    void RemoveListener(ListenerId id) {
        for (auto& e : entries_)
            if (e.id == id) e.alive = false;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_)
            if (!e.persistent) e.alive = false;
        Compact();
    }
    size_t RuntimeCount() const {
        return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                 [](auto& e) { return e.alive && !e.persistent; }));
    }

    void Invoke() {
        ++depth_;
        const size_t n = entries_.size();
        for (int pass = 0; pass < 2; ++pass) {  // layout-bound first, then run-time ones
            const bool persistent = pass == 0;
            for (size_t i = 0; i < n; ++i) {
                if (!entries_[i].alive || entries_[i].persistent != persistent) continue;
                Fn fn = entries_[i].fn;
                fn();
            }
        }
        --depth_;
        Compact();
    }

  private:
    struct Entry {
        ListenerId id;
        Fn fn;
        bool persistent;
        bool alive;
    };
    ListenerId Insert(Fn fn, bool persistent) {
        const ListenerId id = ++nextId_;
        entries_.push_back({id, std::move(fn), persistent, true});
        return id;
    }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    }
    std::vector<Entry> entries_;
    ListenerId nextId_ = 0;
    int depth_ = 0;
};

}  // namespace eng
