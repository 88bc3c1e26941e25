#pragma once
// What every host (the window, the headless driver) does before the first frame: find the data
// directory, open the preferences store and bind `Config` to it, load the player state, point
// level reading at another directory when asked, seed the random source and register the
// game's scenes, and set up the analytics client (events appended to analytics.jsonl in the data
// directory). The boot object owns the store and the client and must outlive the engine's
// frames.
//
// A prize the last run showed but did not pay (the game ended before the player collected it) is
// paid once the player state is loaded, and the player is told so.
//
// What the store finds that the player must know (progress that cannot be saved, a damaged file
// moved aside) is shown as a toast: at once when a scene shows toasts, else when the next scene
// that does is loaded. The store itself writes it to stderr.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/Config.h"  // LoadPlayerState, which the boot runs

namespace eng {
class Engine;
class PrefsStore;
class LocalAnalyticsClient;
}  // namespace eng

struct GameBootOptions {
    std::optional<std::filesystem::path> dataDir;    // default: DataDir's search order
    std::optional<std::filesystem::path> levelsDir;  // holds NewLevel/LevelN.json
    std::optional<uint64_t> seed;                    // default: from the clock
};

class GameBoot {
  public:
    // Throws eng::DataDirError / eng::PrefsError (and PrefsLockedError) with a message for the
    // player when the saved state cannot be reached.
    GameBoot(eng::Engine& engine, const GameBootOptions& options);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    const std::filesystem::path& dataDir() const { return dataDir_; }
    eng::PrefsStore& prefs() { return *prefs_; }
    eng::LocalAnalyticsClient& analytics() { return *analytics_; }
    uint64_t seed() const { return seed_; }

    // A toast for the player from the host (the page's storage failing, say): shown like the
    // store's own notices.
    void Notify(const std::string& text);

  private:
    std::filesystem::path dataDir_;
    std::unique_ptr<eng::PrefsStore> prefs_;
    std::unique_ptr<eng::LocalAnalyticsClient> analytics_;
    uint64_t seed_ = 0;
    // Toasts waiting for a scene that shows them; shared with the engine's scene-load hook.
    std::shared_ptr<std::vector<std::string>> notices_;
};
