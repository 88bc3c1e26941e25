#pragma once
// The "back" input: Escape on the desktop, the system back button on a phone. Each press goes to
// the handlers from the highest level down until one takes it; at most one handler per level, so
// whoever owns a level sets it and clears it again (a scene's controller when it goes away).
//
// Levels: the stand-in advert and purchase dialogs first (they cover everything), then the
// topmost popup's visible close or back button, then the screen itself (the play screen pauses).
#include <array>
#include <functional>

namespace eng {

class BackInput {
  public:
    enum class Level { Screen = 0, Popups = 1, Dialogs = 2 };
    // Returns true when it took the press.
    using Handler = std::function<bool()>;

    void Set(Level level, Handler handler) { handlers_[Index(level)] = std::move(handler); }
    void Clear(Level level) { handlers_[Index(level)] = nullptr; }
    bool Has(Level level) const { return static_cast<bool>(handlers_[Index(level)]); }

    // A press to deliver at the next input phase (the hosts call this).
    void Press() { ++pending_; }
    // The input phase: delivers every pending press. True when at least one was taken.
    bool Process();

  private:
    static size_t Index(Level level) { return static_cast<size_t>(level); }
    std::array<Handler, 3> handlers_;
    int pending_ = 0;
};

}  // namespace eng
