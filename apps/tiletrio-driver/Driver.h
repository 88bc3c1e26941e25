#pragma once
// The headless driver session: the whole game on the engine with nothing drawn and nothing heard,
// stepped by a virtual clock of fixed frames, driven one protocol line at a time.
//
// Every pointer command (tap, press, release, move) queues its events at the target's screen
// point and runs one frame, so its effect shows in the next `state`. `start` builds the scene at
// once (no frame runs); `wait` and `frames` step the clock.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "Command.h"
#include "DriverOptions.h"
#include "Snapshot.h"
#include "platform/Math.h"

namespace eng {
class Engine;
class RecordingAudioBackend;
class DesktopPlugin;
}  // namespace eng
class GameBoot;

class Driver {
  public:
    // Throws what GameBoot throws when the data directory or the store cannot be used.
    explicit Driver(const DriverOptions& options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs one line; writes the line it answers with (a snapshot or an error), if any, to `out`.
    // Returns false once `quit` has been read.
    bool Execute(std::string_view line, std::ostream& out);

    eng::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDir() const;
    // What `ads` and `store` last set; the stand-in plugin answers by them.
    const std::string& adsMode() const { return adsMode_; }
    const std::string& storeMode() const { return storeMode_; }

  private:
    // An error message, or empty when the command ran.
    std::string Run(const DriverCommand& c, std::ostream& out);
    std::string Set(const DriverCommand& c);
    std::string Start(const std::string& scene);
    std::string Pointer(const DriverCommand& c);
    void Step(int64_t frames);
    // Undoes what the constructor set up (also after a constructor that failed half-way).
    void Shutdown();

    std::filesystem::path tempDir_;  // created by us when no --data-dir was given
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<GameBoot> boot_;
    eng::RecordingAudioBackend* audio_ = nullptr;  // owned by eng::Audio
    eng::DesktopPlugin* plugin_ = nullptr;         // owned by eng::JavaInterop
    double frameSeconds_ = 1.0 / 60;
    int64_t framesStepped_ = 0;
    bool started_ = false;
    bool touch_ = false;
    bool clockShifted_ = false;
    bool levelsOverridden_ = false;
    std::string adsMode_ = "fill";
    std::string storeMode_ = "ok";
    SnapshotFeeds feeds_;
};
