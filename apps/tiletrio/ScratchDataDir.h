#pragma once
// The data directory of a development run (a showcase scene, a popup opened at start, a
// screenshot): a fresh temporary copy of the player's saved state, removed when the run ends, so
// that what such a run pays, unlocks or records never reaches the real save.
#include <filesystem>
#include <optional>

class ScratchDataDir {
  public:
    // Copies the store (with its journal) from `saved` when there is one there.
    explicit ScratchDataDir(const std::filesystem::path& saved);
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};
