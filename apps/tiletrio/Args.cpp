/*
 * Turns the game's argument list into a GameArgs, checking each value as it is read. One pass over
 * the list matches each option and pulls in the value after it through a small lambda that moves
 * the loop index. The first bad argument ends the parse with nullopt and a message in `error`.
 * Rules that involve the file system or two options together wait until the pass is over, so
 * options may come in any order. A repeated option overwrites its earlier value, except `--tap`,
 * which adds to a list.
 */
#include "Args.h"

#include "DevPopup.h"
#include "progress/Config.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

const char* const kGameUsage =
    "usage: tiletrio [--level N] [--data-dir DIR] [--levels DIR] [--seed N] [--size WxH]\n"
    "                [--scene NAME] [--screenshot FILE --at SECONDS] [--tap PATH@SECONDS]...\n"
    "                [--exit-after-first-frame] [--popup win|lose|pause|buy|free] [--log]\n";

namespace {
// Accepts the text only if from_chars consumes all of it: "12" passes, while "12a", "", " 12" and
// a number too large for T fail. For an unsigned T a minus sign fails as well, so "-1" is no seed.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// strtod also reads "nan" and "inf", but the range comparisons turn both away. The end pointer
// must reach the end of the text, so "2.5s" fails, and empty text is refused separately because
// strtod would stop at its end having read nothing.
bool ParseSeconds(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && out >= 0 && out < 1e6;
}
}  // namespace

std::optional<GameArgs> ParseGameArgs(const std::vector<std::string>& args, std::string& error) {
    GameArgs a;
    bool haveAt = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Returns the argument after the option and moves `i` onto it, or sets `error` and returns
        // null at the end of the list. `arg` stays bound to the option itself, so later messages
        // still name it. The next argument is taken whatever it looks like: in `--scene --log`,
        // "--log" becomes the scene.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad argument further along still ends in an error.
            a.help = true;
        } else if (arg == "--exit-after-first-frame") {
            a.exitAfterFirstFrame = true;
        } else if (arg == "--log") {
            a.log = true;
        } else if (arg == "--level") {
            const std::string* v = value();
            int n = 0;
            if (!v) return std::nullopt;
            // Refused rather than played as the last level: the player would not know why.
            if (!ParseNumber(*v, n) || n < 1 || n > Config::MAX_LEVEL) {
                error = "--level wants a level number from 1 to " +
                        std::to_string(Config::MAX_LEVEL) + ", not '" + *v + "'";
                return std::nullopt;
            }
            a.level = n;
        } else if (arg == "--popup") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // An unknown name has to stop here, because the opener would match no popup and remove
            // itself without a word.
            if (!IsDevPopup(*v)) {
                error = "--popup wants win, lose, pause, buy or free, not '" + *v + "'";
                return std::nullopt;
            }
            a.popup = *v;
        } else if (arg == "--scene") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            a.scene = *v;
        } else if (arg == "--data-dir" || arg == "--levels" || arg == "--screenshot") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = arg + " wants a path";
                return std::nullopt;
            }
            (arg == "--data-dir" ? a.dataDir : arg == "--levels" ? a.levelsDir : a.screenshot) = *v;
        } else if (arg == "--seed") {
            const std::string* v = value();
            unsigned long long n = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, n)) {
                error = "--seed wants a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            a.seed = n;
        } else if (arg == "--at") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (!ParseSeconds(*v, a.at)) {
                error = "--at wants seconds (0 or more), not '" + *v + "'";
                return std::nullopt;
            }
            // Remembered apart from `a.at`, whose default of 0 is also a time the user may give.
            haveAt = true;
        } else if (arg == "--tap") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            const auto sep = v->rfind('@');
            double at = 0;
            if (sep == std::string::npos || sep == 0 || !ParseSeconds(v->substr(sep + 1), at)) {
                error = "--tap wants PATH@SECONDS, not '" + *v + "'";
                return std::nullopt;
            }
            a.taps.push_back({v->substr(0, sep), at});
        } else if (arg == "--size") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails
            // because "960x2" is not a whole number.
            const auto x = v->find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) ||
                !ParseNumber(v->substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size wants WIDTHxHEIGHT between 64 and 8192, not '" + *v + "'";
                return std::nullopt;
            }
            a.width = w;
            a.height = h;
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    if (a.levelsDir) {
        // Refused at once: with a missing folder every level would be "no such level file".
        std::error_code ec;
        // The error_code overloads report an unreadable path as false instead of throwing, so the
        // caller gets a message in `error` like any other.
        const bool exists = std::filesystem::exists(*a.levelsDir, ec);
        if (!exists || !std::filesystem::is_directory(*a.levelsDir, ec)) {
            error = "--levels wants a folder of level files; '" + *a.levelsDir +
                    (exists ? "' is not a folder" : "' does not exist");
            return std::nullopt;
        }
    }
    if (haveAt && !a.screenshot) {
        error = "--at goes with --screenshot FILE";
        return std::nullopt;
    }
    return a;
}
