// tiletrio-soak: seeded random play through the headless driver with invariants after every
// step. Prints a summary; exits 1 with the failure and the commands before it.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "Command.h"
#include "Soak.h"
#include "StopSignals.h"

namespace {

const char* const kUsage =
    "usage: tiletrio-soak [--seed N] [--actions N] [--levels DIR] [--scene NAME] "
    "[--no-stand-ins]\n";

}  // namespace

// The exit status tells a script what happened: 0 when the run held every invariant or only help
// was asked for, 1 when an invariant broke or an exception ended the run, 2 when the options were
// wrong and no run began.
int main(int argc, char** argv) {
    SoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--no-stand-ins") {
            options.standIns = false;
            continue;
        }
        // Options without a value are dealt with above, so whatever reaches this point must be
        // followed by one.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "tiletrio-soak: %s needs a value\n%s", argv[i], kUsage);
            return 2;
        }
        // Moving `i` here makes the loop's own increment step past the value. `arg` still views
        // the option's text, and the error below finds it again as `argv[i - 1]`.
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--seed") {
            ok = ParseUInt64(value, options.seed);
        } else if (arg == "--actions") {
            // A count of 0 or less is refused, since a soak with no actions would check nothing
            // and could still report success.
            ok = ParseInt64(value, options.actions) && options.actions > 0;
        } else if (arg == "--levels") {
            options.levelsDir = value;
        } else if (arg == "--scene") {
            options.scene = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "tiletrio-soak: bad option %s %s\n%s", argv[i - 1], value.c_str(),
                         kUsage);
            return 2;
        }
    }
    InstallStopSignals();
    try {
        const SoakResult r = RunSoak(options);
        EndByStopSignal();  // stopped early: the driver's temporary directory is gone already
        // The summary comes before the verdict, so a failed run prints its counts and button
        // coverage too. The casts match %lld and %llu on platforms where the 64-bit types are
        // plain long.
        std::printf(
            "seed %llu: %lld actions, %.0f simulated seconds, %lld refused, %lld scene "
            "changes, %lld wins, %lld losses, %lld stand-ins shown, %lld snapshots of a covered "
            "board\nscenes:",
            static_cast<unsigned long long>(options.seed), static_cast<long long>(r.actions),
            r.simulatedSeconds, static_cast<long long>(r.refused), static_cast<long long>(r.scenes),
            static_cast<long long>(r.wins), static_cast<long long>(r.losses),
            static_cast<long long>(r.standIns), static_cast<long long>(r.coveredChecks));
        for (const auto& s : r.scenesSeen) std::printf(" %s", s.c_str());
        std::printf("\n");
        for (const auto& [scene, seen] : r.buttonsSeen) {
            // A scene where nothing was tapped may have no entry here. Its count is then 0, and
            // the test of `count` in the loop below comes first so that the end iterator is never
            // dereferenced.
            const auto tapped = r.buttonsTapped.find(scene);
            const size_t count = tapped == r.buttonsTapped.end() ? 0 : tapped->second.size();
            std::printf("%s: %zu buttons seen, %zu tapped; never tapped:", scene.c_str(),
                        seen.size(), count);
            for (const auto& b : seen)
                if (count == 0 || !tapped->second.contains(b)) std::printf(" %s", b.c_str());
            std::printf("\n");
        }
        if (r.ok()) {
            std::printf("every invariant held\n");
            return 0;
        }
        std::printf("FAILED after %lld actions: %s\nlast commands:\n",
                    static_cast<long long>(r.actions), r.failure.c_str());
        for (const auto& c : r.lastCommands) std::printf("  %s\n", c.c_str());
        return 1;
    } catch (const std::exception& e) {
        // Exceptions go to stderr, while a broken invariant is reported on stdout with the
        // summary.
        std::fprintf(stderr, "tiletrio-soak: %s\n", e.what());
        return 1;
    }
}
