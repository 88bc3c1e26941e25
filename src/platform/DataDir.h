#pragma once
// Where the game keeps its saved state (prefs.sqlite, analytics.jsonl).
//
// In order of precedence: the command-line option `--data-dir DIR`, the environment variable
// TILETRIO_DATA_DIR, $XDG_DATA_HOME/tiletrio, ~/.local/share/tiletrio.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace eng {

class DataDirError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class DataDir {
  public:
    static constexpr std::string_view kOption = "--data-dir";
    static constexpr std::string_view kEnvVar = "TILETRIO_DATA_DIR";

    // The directory to use, without touching the disk. Empty variables count as unset, and a
    // relative XDG_DATA_HOME is ignored (the XDG rules allow absolute paths only). Throws
    // DataDirError when there is no home directory to fall back on.
    static std::filesystem::path Locate(
        const std::optional<std::filesystem::path>& explicitDir = std::nullopt);

    // Locate, then create the directory with its parents. Throws DataDirError naming the
    // directory and the reason when it cannot be created or is not a writable directory.
    static std::filesystem::path Resolve(
        const std::optional<std::filesystem::path>& explicitDir = std::nullopt);

    // The value of `--data-dir DIR` or `--data-dir=DIR` (the last one wins); nullopt when the
    // option is absent. Throws DataDirError when the option has no value.
    static std::optional<std::filesystem::path> FromArgs(int argc, const char* const* argv);
};

}  // namespace eng
