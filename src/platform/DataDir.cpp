/*
 * Finds the directory for saved state and makes it ready for use. FromArgs supplies the explicit
 * choice, Locate takes the first usable candidate, and Resolve turns that into an absolute,
 * existing, writable directory or throws DataDirError.
 */
#include "platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace eng {
namespace fs = std::filesystem;
namespace {

std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return std::nullopt;
    return std::string(v);
}

std::optional<fs::path> HomeDir() {
    if (auto home = Env("HOME")) return fs::path(*home);
    // Backing store for the strings pw points to; the returned path copies the directory before
    // the buffer goes away. An entry too big for it makes the call fail, which yields nullopt.
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when no entry matches, so found has to be tested too.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return fs::path(found->pw_dir);
    return std::nullopt;
}

}  // namespace

fs::path DataDir::Locate(const std::optional<fs::path>& explicitDir) {
    if (explicitDir && !explicitDir->empty()) return *explicitDir;
    if (auto dir = Env(std::string(kEnvVar).c_str())) return fs::path(*dir);
    if (auto xdg = Env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
        return fs::path(*xdg) / "tiletrio";
    if (auto home = HomeDir()) return *home / ".local" / "share" / "tiletrio";
    throw DataDirError(
        "cannot find a home directory for the saved game; set TILETRIO_DATA_DIR or pass "
        "--data-dir DIR");
}

fs::path DataDir::Resolve(const std::optional<fs::path>& explicitDir) {
    std::error_code ec;
    // Fixes a relative directory against the current one now, so a later change of working
    // directory does not move the saves.
    fs::path dir = fs::absolute(Locate(explicitDir), ec);
    if (ec) throw DataDirError("cannot use the data directory: " + ec.message());
    // A directory that already exists leaves ec clear, so repeated runs pass.
    fs::create_directories(dir, ec);
    if (ec)
        throw DataDirError("cannot create the data directory " + dir.string() + ": " +
                           ec.message());
    if (!fs::is_directory(dir, ec))
        throw DataDirError("the data directory " + dir.string() + " is not a directory");
    // Creating files in a directory takes both write and search permission.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        throw DataDirError("the data directory " + dir.string() + " is not writable");
    return dir;
}

std::optional<fs::path> DataDir::FromArgs(int argc, const char* const* argv) {
    std::optional<fs::path> result;
    const std::string joined = std::string(kOption) + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == kOption) {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
                throw DataDirError("--data-dir needs a directory: --data-dir DIR");
            // Steps over the value so that it is not read as an option itself on the next pass.
            result = fs::path(argv[++i]);
        } else if (arg.starts_with(joined)) {
            if (arg.size() == joined.size())
                throw DataDirError("--data-dir needs a directory: --data-dir DIR");
            result = fs::path(std::string(arg.substr(joined.size())));
        }
    }
    return result;
}

}  // namespace eng
