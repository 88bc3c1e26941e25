/*
 * Runs the command line of the level tool: it parses the arguments once and hands them to one
 * function per command. Generate and Measure spread levels over threads and put the figures on
 * record, which Report then reads; Validate checks level files without writing anything. Solve and
 * Check go through the game's driver, so that a list of taps is judged by real play and not by the
 * search board alone. In the parallel parts a worker keeps to its own solver and its own result
 * slot, and shared results are gathered after the loop.
 */
#include "LevelTool.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "DifficultyCurve.h"
#include "DriverSession.h"
#include "LevelDesigner.h"
#include "LevelMeasure.h"
#include "LevelReport.h"
#include "LevelRules.h"
#include "Parallel.h"
#include "PlayModel.h"
#include "Preview.h"
#include "SearchBoard.h"
#include "Solver.h"
#include "Twins.h"

namespace levels {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kUsage =
    "usage: tiletrio-levels COMMAND [OPTIONS]\n"
    "  generate --from N --to M --seed S   design levels N..M into the level directory\n"
    "           [--outside-band]             (only those whose recorded careful rate misses)\n"
    "  validate [FILES...] [--fast]          format, rules and the solvable bar (--fast: the bar\n"
    "                                        on a sample of --sample K files only)\n"
    "  measure [--from N --to M]             measure the levels, record them under --docs\n"
    "  solve --level N --seed S              winning taps for tiletrio-driver --seed S (replayed\n"
    "                                        on the driver before they are printed)\n"
    "  check --level N --seed S             replay the taps on standard input on the driver\n"
    "  preview --level N --png FILE          draw the layout by floor\n"
    "  report                                the curve as Markdown and PNG under --docs\n"
    "options: --levels DIR (level files in DIR/NewLevel, as the game reads them; default the\n"
    "  assets), --docs DIR (default docs/levels), --deals D (200), --planner-deals P (D),\n"
    "  --jobs J (every core), --nodes N, --seconds T (the solver's first budget per deal)";

// The arguments as typed. Option values stay text until a command asks for them, so the fallback
// and the upper limit are chosen where the value is used.
struct Args {
    std::string command;
    std::vector<std::string> files;
    std::map<std::string, std::string> options;
    bool fast = false;
    bool outsideBand = false;

    bool Has(const std::string& k) const { return options.count(k) > 0; }
    std::string Text(const std::string& k, const std::string& fallback) const {
        auto it = options.find(k);
        return it == options.end() ? fallback : it->second;
    }
    // A whole number from 0 to `most`; anything else is refused, never cut to size.
    long long Number(const std::string& k, long long fallback,
                     long long most = std::numeric_limits<long long>::max()) const {
        auto it = options.find(k);
        if (it == options.end()) return fallback;
        // Counts the characters read, to catch trailing text: "12x" stops after 2 of 3 characters
        // and is refused. A number too large for the type throws, and the 0 set in the handler
        // cannot match the length of its text.
        size_t used = 0;
        long long v = 0;
        try {
            v = std::stoll(it->second, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != it->second.size() || v < 0)
            throw std::runtime_error("--" + k + " needs a whole number, not \"" + it->second +
                                     "\"");
        if (v > most)
            throw std::runtime_error("--" + k + " is at most " + std::to_string(most) + ", not " +
                                     it->second);
        return v;
    }
    double Real(const std::string& k, double fallback) const {
        auto it = options.find(k);
        if (it == options.end()) return fallback;
        try {
            return std::stod(it->second);
        } catch (const std::exception&) {
            throw std::runtime_error("--" + k + " needs a number, not \"" + it->second + "\"");
        }
    }
};

Args Parse(int argc, const char* const* argv) {
    Args a;
    if (argc < 2) throw std::runtime_error(std::string("no command\n") + kUsage);
    // The first argument is the command whatever it looks like, which is how "--help" reaches
    // RunLevelTool as a command. Options and files may follow in any order.
    a.command = argv[1];
    static const std::vector<std::string> known = {
        "from",  "to",      "seed",  "levels", "docs",   "deals",        "jobs",
        "nodes", "seconds", "level", "png",    "sample", "planner-deals"};
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // The two switches are tested ahead of the general "--" case, because that one demands a
        // value and would refuse them as unknown.
        if (arg == "--fast") {
            a.fast = true;
        } else if (arg == "--outside-band") {
            a.outsideBand = true;
        } else if (arg.rfind("--", 0) == 0) {
            const std::string name = arg.substr(2);
            if (std::find(known.begin(), known.end(), name) == known.end())
                throw std::runtime_error("unknown option " + arg + "\n" + kUsage);
            if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
            // The next argument is taken as the value even if it starts with dashes, and the step
            // past it keeps it out of the file list. When an option is repeated, the last value
            // counts.
            a.options[name] = argv[++i];
        } else {
            a.files.push_back(arg);
        }
    }
    return a;
}

// Like the game and the driver: --levels DIR holds DIR/NewLevel/LevelN.json.
std::optional<fs::path> LevelsRoot(const Args& a) {
    // Stays empty without --levels. LevelsDir then falls back to the assets, while Solve and Check
    // pass the empty value on to the driver.
    return a.Has("levels") ? std::optional<fs::path>(a.Text("levels", "")) : std::nullopt;
}
fs::path LevelsDir(const Args& a) {
    return LevelsRoot(a).value_or(fs::path(TILETRIO_ASSETS_DIR)) / "NewLevel";
}
fs::path DocsDir(const Args& a) {
    return a.Text("docs", std::string(TILETRIO_SOURCE_DIR) + "/docs/levels");
}
fs::path LevelPath(const fs::path& dir, int n) {
    return dir / ("Level" + std::to_string(n) + ".json");
}

// The level number a file name carries (LevelN.json); 0 for another name, kNumberTooLarge for a
// number no level has.
constexpr int kNumberTooLarge = -1;
// Level12.json gives 12, while Level.json and Level12b.json give 0. Level0.json gives 0 too, so it
// is treated as a file of another name. The extension is not looked at here; LevelFiles tests it.
int NumberOf(const fs::path& file) {
    const std::string stem = file.stem().string();
    if (stem.rfind("Level", 0) != 0 || stem.size() == 5) return 0;
    // With the digits checked first, the only way left for the conversion below to fail is a
    // number too large for an int. A sign is turned away here as well.
    for (size_t i = 5; i < stem.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(stem[i]))) return 0;
    int n = 0;
    const auto [end, ec] = std::from_chars(stem.data() + 5, stem.data() + stem.size(), n);
    return ec == std::errc() ? n : kNumberTooLarge;
}

LevelLoad ReadLevel(const fs::path& file, int number) {
    return ReadLevelFileAt(file.string(), number);
}

LevelFile ReadLevelOrThrow(const fs::path& file, int number) {
    LevelLoad load = ReadLevel(file, number);
    if (!load) throw std::runtime_error(load.error);
    return *load.level;
}

// All LevelN.json of a directory, by number.
std::vector<std::pair<int, fs::path>> LevelFiles(const fs::path& dir) {
    std::vector<std::pair<int, fs::path>> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (const int n = NumberOf(e.path()); n > 0 && e.path().extension() == ".json")
            out.emplace_back(n, e.path());
    // A directory is listed in no particular order. Sorting makes the order of work, and with it
    // the sample that a seed picks in Validate, independent of the file system.
    std::sort(out.begin(), out.end());
    return out;
}

// Threads for a long run: --jobs, or every core; one solver each.
int Jobs(const Args& a) {
    // 0 stands for the default, the same as leaving the option out. The cap of 256 is applied
    // before the cast, so a huge number cannot wrap into a small or negative one.
    const long long j = a.Number("jobs", 0);
    return j > 0 ? static_cast<int>(std::min<long long>(j, 256)) : DefaultJobs();
}

MeasureOptions Measuring(const Args& a) {
    MeasureOptions o;
    // The limit keeps the cast to int from changing the number: a larger one is refused by Number.
    o.deals = static_cast<int>(a.Number("deals", o.deals, std::numeric_limits<int>::max()));
    o.seed = static_cast<uint64_t>(a.Number("seed", static_cast<long long>(o.seed)));
    o.limits.nodes =
        static_cast<uint64_t>(a.Number("nodes", static_cast<long long>(o.limits.nodes)));
    o.limits.seconds = a.Real("seconds", o.limits.seconds);
    // Must follow the line that sets deals, since that is its default: --deals 50 alone gives the
    // planner 50 deals too. A larger number does no harm, because the planner never gets more
    // deals than are played.
    o.plannerDeals = static_cast<int>(a.Number("planner-deals", o.deals));
    if (o.deals <= 0) throw std::runtime_error("--deals must be at least 1");
    return o;
}

std::string Percent(double v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f%%", 100 * v);
    return buf;
}

// One progress line per finished piece of work, with the share done and the time so far.
class Progress {
  public:
    // The clock starts here, so the object is made just before the work it reports on.
    explicit Progress(int total) : total_(total), start_(std::chrono::steady_clock::now()) {}
    void Done(const std::string& line) {
        // Workers call this at the same time. The lock covers both the count and the printing, so
        // the lines come out whole and their numbers ascend. They go to stderr and leave standard
        // output to the results.
        std::lock_guard<std::mutex> lock(mutex_);
        ++done_;
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        std::fprintf(stderr, "[%d/%d %.0fs] %s\n", done_, total_, s, line.c_str());
    }

  private:
    std::mutex mutex_;
    int total_, done_ = 0;
    std::chrono::steady_clock::time_point start_;
};

// The play area's scale at each measured shape: "1 / 0.84 / 1".
std::string FitText(const LevelMeasure& m) {
    char b[64];
    std::snprintf(b, sizeof b, "%.3g / %.3g / %.3g at 9:16 / 3:4 / 9:19.5", m.fit9x16, m.fit3x4,
                  m.fit9x19_5);
    return b;
}

// Why a level misses the solvable bar, with the deals actually tried: solving stops early once
// the bar cannot be reached any more.
std::string SolvableFault(const LevelMeasure& m) {
    std::string s = std::to_string(m.solved) + " of " + std::to_string(m.tried) +
                    " deals tried proven winnable (" + std::to_string(m.noWin) + " lost, " +
                    std::to_string(m.unknown) + " unknown";
    if (m.tried < m.deals) s += "; stopped there, of " + std::to_string(m.deals) + " deals";
    return s + "; needs " + Percent(kSolvableBar) + " of " + std::to_string(m.deals) + ")";
}

std::string Describe(const LevelMeasure& m) {
    return "level " + std::to_string(m.level) + ": " + std::to_string(m.tiles) + " tiles, " +
           std::to_string(m.floors) + " floors, " + std::to_string(m.kinds) + " kinds, greedy " +
           Percent(m.greedyRate()) + ", careful " + Percent(m.carefulRate()) + ", planner " +
           Percent(m.plannerRate()) + ", solvable " + Percent(m.solvableRate()) +
           (m.unknown ? ", " + std::to_string(m.unknown) + " unknown" : "") + ", scale " +
           FitText(m);
}

// Designs the wanted levels in parallel, each checked against the layouts already accepted, then
// designs twins again until none of the wanted levels is the later one of a pair. Level files and
// the record are written at the very end, so an error during the design leaves both as they were.
int Generate(const Args& a) {
    if (!a.Has("from") || !a.Has("to") || !a.Has("seed"))
        throw std::runtime_error("generate needs --from N --to M --seed S");
    const int from = static_cast<int>(a.Number("from", 1, std::numeric_limits<int>::max())),
              to = static_cast<int>(a.Number("to", 1, std::numeric_limits<int>::max()));
    if (from < 1 || to < from) throw std::runtime_error("generate needs 1 <= --from <= --to");
    const uint64_t seed = static_cast<uint64_t>(a.Number("seed", 1));
    const MeasureOptions options = Measuring(a);
    const fs::path dir = LevelsDir(a);
    fs::create_directories(dir);
    // The levels to design: the range, or with --outside-band only those of it whose recorded
    // careful rate misses their band.
    std::set<int> wanted;
    // Read once, ahead of the loop: it decides what to design with --outside-band, and later gives
    // the old rates to compare the new layouts with. A level without an entry is not picked by
    // that option.
    const std::vector<LevelMeasure> recorded = ReadMeasures(DocsDir(a));
    for (int n = from; n <= to; ++n) {
        if (!a.outsideBand) {
            wanted.insert(n);
            continue;
        }
        for (const LevelMeasure& m : recorded)
            if (m.level == n && (m.carefulRate() < TargetBand(n).min - 1e-9 ||
                                 m.carefulRate() > TargetBand(n).max + 1e-9))
                wanted.insert(n);
    }
    // The other levels stay as they are; each new one must be no twin of them nor of the new
    // ones finished before it.
    // With --outside-band the old layouts stay in the index, so that a level may keep its old
    // one when the new one misses further.
    std::map<int, LevelFile> set;
    TwinIndex accepted;
    for (const auto& [n, path] : LevelFiles(dir))
        if (!wanted.count(n) || a.outsideBand) {
            set[n] = ReadLevelOrThrow(path, n);
            accepted.Put(n, set[n]);
        }
    // Copied now because the design step overwrites entries of the set, and the old layouts may
    // have to be put back afterwards.
    const std::map<int, LevelFile> before = set;
    std::map<int, DesignedLevel> designed;
    // Creates the entries before the threads start. The workers then only look up their own entry;
    // inserting into the map from several threads at once would corrupt it.
    for (int n : wanted) designed[n];
    const int jobs = Jobs(a);
    // One solver per worker, picked by worker number, so no two threads share one.
    std::vector<Solver> solvers(static_cast<size_t>(jobs));
    // Designs the given levels with one seed. It serves the first pass and each redesign round,
    // and replaces earlier results for the same numbers.
    auto design = [&](const std::vector<int>& numbers, uint64_t designSeed) {
        Progress progress(static_cast<int>(numbers.size()));
        ParallelFor(static_cast<int>(numbers.size()), jobs, [&](int i, int worker) {
            const int n = numbers[static_cast<size_t>(i)];
            // Asks the index as it stands at that moment, so the answer also covers levels that
            // other workers have finished meanwhile. A result of 0 stands for no twin.
            const LayoutCheck noTwin = [&](const LevelFile& level) {
                return accepted.TwinOf(level, n) == 0;
            };
            DesignedLevel& d = designed.at(n);
            d = DesignLevel(n, designSeed, options, solvers[static_cast<size_t>(worker)], noTwin);
            accepted.Put(n, d.level);
            progress.Done(Describe(d.measure) + " (" + ToString(d.params.shape) + ", attempt " +
                          std::to_string(d.attempts) + (d.inBand ? "" : ", outside its band") +
                          ")");
        });
        // Left until the parallel loop is over, because this may insert new keys into a map that
        // the threads would otherwise share.
        for (int n : numbers) set[n] = designed.at(n).level;
    };
    // The added number gives the --outside-band run another design seed than a plain run with the
    // same --seed, so the two do not start from the same draws.
    design(std::vector<int>(wanted.begin(), wanted.end()), seed + (a.outsideBand ? 0x0B5Eull : 0));
    if (a.outsideBand) {
        // How far a rate lies outside its band, 0 inside it. For a band from 0.40 to 0.50, a rate
        // of 0.37 misses by 0.03, 0.52 by 0.02, and 0.45 not at all.
        auto miss = [](int n, double rate) {
            const Band b = TargetBand(n);
            return rate < b.min ? b.min - rate : rate > b.max ? rate - b.max : 0;
        };
        // The old layout wins a tie, so a level changes only for a real gain: an old miss of 0.02
        // against a new one of 0.05 puts the old one back. Its recorded measure returns with it,
        // so the file and the record still describe the same layout.
        for (const LevelMeasure& m : recorded)
            if (designed.count(m.level) && before.count(m.level) &&
                miss(m.level, m.carefulRate()) <=
                    miss(m.level, designed.at(m.level).measure.carefulRate())) {
                designed.at(m.level) = {before.at(m.level), m, {}, 0, false};
                set[m.level] = before.at(m.level);
            }
    }
    // Two levels finished at the same moment can still be twins: the later of a pair is
    // designed again until none is left.
    for (int round = 1;; ++round) {
        std::vector<std::pair<int, const LevelFile*>> all;
        for (const auto& [n, level] : set) all.emplace_back(n, &level);
        std::set<int> again;
        for (const TwinPair& t : FindTwins(all))
            if (wanted.count(t.b)) again.insert(t.b);
        if (again.empty()) break;
        if (round > 20) throw std::runtime_error("twins remain after 20 rounds of redesign");
        std::fprintf(stderr, "designing %zu twins again\n", again.size());
        // Each round shifts the seed by its number, since the same seed would start from the same
        // draws that led to the twin. The shift depends on nothing but the round.
        design(std::vector<int>(again.begin(), again.end()), seed + 1'000'003ull * round);
    }
    std::vector<LevelMeasure> measures;
    for (const auto& [n, d] : designed) {
        // Reached only once the twin search has come up empty, so a run that gives up after its
        // rounds writes no level file.
        std::ofstream(LevelPath(dir, d.measure.level)) << LevelFileText(d.level);
        measures.push_back(d.measure);
    }
    RecordMeasures(DocsDir(a), measures);
    return 0;
}

// Measures the level files whose numbers lie in the range and merges the figures into the record.
// Numbers without a file are passed over, and entries outside the range stay as they are.
int Measure(const Args& a) {
    const fs::path dir = LevelsDir(a);
    std::vector<std::pair<int, fs::path>> files = LevelFiles(dir);
    const int from = static_cast<int>(a.Number("from", 1, std::numeric_limits<int>::max())),
              to = static_cast<int>(a.Number("to", 1 << 30, std::numeric_limits<int>::max()));
    std::erase_if(files, [&](const auto& f) { return f.first < from || f.first > to; });
    const MeasureOptions options = Measuring(a);
    // Sized before the threads start, so each worker fills its own slot without a lock and the
    // results keep the order of the files.
    std::vector<LevelMeasure> measures(files.size());
    const int jobs = Jobs(a);
    std::vector<Solver> solvers(static_cast<size_t>(jobs));
    Progress progress(static_cast<int>(files.size()));
    ParallelFor(static_cast<int>(files.size()), jobs, [&](int i, int worker) {
        const auto& [n, path] = files[static_cast<size_t>(i)];
        const LevelFile level = ReadLevelOrThrow(path, n);
        measures[static_cast<size_t>(i)] =
            MeasureLevel(level, n, options, solvers[static_cast<size_t>(worker)]);
        progress.Done(Describe(measures[static_cast<size_t>(i)]));
    });
    RecordMeasures(DocsDir(a), measures);
    return 0;
}

// Checks files in two passes. The first runs in parallel and takes each file alone: name, format,
// rules, fit and, where chosen, the solvable bar. The second looks for twins and needs the
// readable levels of the first together. Faults are gathered per file and printed at the end in
// file order, whichever thread finished first.
int Validate(const Args& a) {
    std::vector<std::pair<int, fs::path>> files;
    if (a.files.empty()) {
        files = LevelFiles(LevelsDir(a));
    } else {
        // Files named by hand are not filtered, so a number of 0 or kNumberTooLarge can enter
        // here; the loop below turns both into faults.
        for (const std::string& f : a.files) files.emplace_back(NumberOf(f), f);
    }
    if (files.empty()) throw std::runtime_error("no level files to validate");
    // The bar: every file, or in fast mode a sample spread over the numbers.
    std::vector<char> solve(files.size(), a.fast ? 0 : 1);
    if (a.fast) {
        // No more files can be sampled than there are, or the loop below would read past the end
        // of the order.
        const size_t sample = std::min(files.size(), static_cast<size_t>(a.Number("sample", 8)));
        std::mt19937_64 rng(static_cast<uint64_t>(a.Number("seed", 1)));
        std::vector<size_t> order(files.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Shuffling the indices and taking the first few picks distinct files. The same seed over
        // the same number of files picks the same places in the list.
        std::shuffle(order.begin(), order.end(), rng);
        for (size_t i = 0; i < sample; ++i) solve[order[i]] = 1;
    }
    MeasureOptions options = Measuring(a);
    // The number of failures the bar can bear. With 200 deals that is 10: 190 solved make exactly
    // 95 %, while the eleventh failure leaves at most 189, or 94.5 %, and the rest need no
    // solving.
    options.stopAfterFailures = static_cast<int>(options.deals * (1 - kSolvableBar));
    options.plannerDeals = 0;  // a proof needs no planner
    std::vector<std::string> faults(files.size());
    std::vector<std::optional<LevelFile>> read(files.size());
    std::vector<LevelMeasure> measured(files.size());
    const int jobs = Jobs(a);
    std::vector<Solver> solvers(static_cast<size_t>(jobs));
    ParallelFor(static_cast<int>(files.size()), jobs, [&](int i, int worker) {
        const auto& [n, path] = files[static_cast<size_t>(i)];
        std::string& fault = faults[static_cast<size_t>(i)];
        if (n == 0) {
            fault = path.string() + ": not named LevelN.json";
            return;
        }
        if (n == kNumberTooLarge) {
            fault = path.string() + ": the level number is larger than any level's (at most " +
                    std::to_string(std::numeric_limits<int>::max()) + ")";
            return;
        }
        const LevelLoad load = ReadLevel(path, n);
        if (!load) {
            fault = load.error;
            return;
        }
        // Kept for the twin search, which runs over the levels that could be read. This comes
        // before the rules, so a level that breaks one is still compared with the others.
        read[static_cast<size_t>(i)] = *load.level;
        std::vector<std::string> f = RuleFaults(*load.level, n);
        // The board must fit a 9:16 phone as the file places it; 3:4 may shrink it.
        MeasureFit(*load.level, measured[static_cast<size_t>(i)]);
        if (const float phone = measured[static_cast<size_t>(i)].fit9x16; phone < 1.0f)
            f.push_back("the board needs scaling to " + std::to_string(phone) +
                        " to fit the play area at 9:16");
        // Solving is by far the longest step, so it is spent only on chosen levels that have no
        // other fault.
        if (f.empty() && solve[static_cast<size_t>(i)]) {
            const LevelMeasure m =
                MeasureLevel(*load.level, n, options, solvers[static_cast<size_t>(worker)]);
            measured[static_cast<size_t>(i)] = m;  // its fit figures too
            if (m.solvableRate() < kSolvableBar) f.push_back(SolvableFault(m));
        }
        for (const std::string& s : f)
            fault += (fault.empty() ? "" : "\n") + path.string() + ": " + s;
    });
    // Twins across the set.
    std::vector<std::pair<int, const LevelFile*>> levels;
    std::map<int, size_t> indexOf;
    for (size_t i = 0; i < files.size(); ++i)
        if (read[i]) {
            // The twin search works on pointers into the list of levels read, so that list must
            // not change size from here on.
            levels.emplace_back(files[i].first, &*read[i]);
            indexOf[files[i].first] = i;
        }
    for (const TwinPair& t : FindTwins(levels)) {
        // A pair is passed over when its later level is one of the first four. A designed level
        // that copies one of them is still reported.
        if (t.b <= kHandMadeLevels) continue;
        // The fault goes to the later level alone, so a pair of twins counts as one failing file
        // and the earlier level stands. The index leads from the level number back to the file's
        // place.
        std::string& fault = faults[indexOf[t.b]];
        fault += (fault.empty() ? "" : "\n") + files[indexOf[t.b]].second.string() +
                 ": a twin of " + files[indexOf[t.a]].second.filename().string() + " (" +
                 Percent(t.shared) + " of the cells alike floor by floor; at most " +
                 Percent(kTwinShare) + ")";
    }
    int failing = 0, barChecked = 0, shrunkAt3x4 = 0;
    long long tried = 0, proved = 0;
    float smallest3x4 = 1;
    for (size_t i = 0; i < files.size(); ++i) {
        barChecked += solve[i];
        // A level that could not be read keeps the default scale of 1, and the test on the read
        // entry leaves it out in any case.
        if (read[i] && measured[i].fit3x4 < 1.0f) {
            ++shrunkAt3x4;
            smallest3x4 = std::min(smallest3x4, measured[i].fit3x4);
        }
        tried += measured[i].tried;
        proved += measured[i].solved;
        if (faults[i].empty()) continue;
        ++failing;
        std::fprintf(stderr, "%s\n", faults[i].c_str());
    }
    std::printf(
        "%zu level files: %d failing; the solvable bar checked on %d: %lld deals tried, %lld "
        "proven winnable; %d boards shrunk at 3:4 (the smallest to %.2f)\n",
        files.size(), failing, barChecked, tried, proved, shrunkAt3x4, smallest3x4);
    // One failing file is enough for a non-zero status, so a script can stop on it.
    return failing ? 1 : 0;
}

// Takes the deal from the driver instead of dealing it here, solves it on the search board and
// replays the answer. The taps are board indices, so they mean something to the driver only if
// both number the tiles alike; the checks below make sure of that before the search starts.
int Solve(const Args& a) {
    if (!a.Has("level") || !a.Has("seed"))
        throw std::runtime_error("solve needs --level N --seed S");
    const int n = static_cast<int>(a.Number("level", 1, std::numeric_limits<int>::max()));
    const uint64_t seed = static_cast<uint64_t>(a.Number("seed", 1));
    const std::optional<fs::path> levelsDir = LevelsRoot(a);
    const LevelFile level = ReadLevelOrThrow(LevelPath(LevelsDir(a), n), n);
    const SearchBoard board = MakeSearchBoard(level, n);
    const DriverDeal deal = DealOnDriver(n, seed, levelsDir);
    if (!deal.error.empty()) throw std::runtime_error(deal.error);
    // The driver names each tile by its creation index: that is the board's own order.
    std::vector<int> kinds(static_cast<size_t>(board.size()), 0);
    for (const DriverTile& t : deal.tiles) {
        const int i = std::stoi(t.name);
        // Floor and cell are compared as well as the range: an index that exists but names another
        // tile would give the solver the wrong kinds.
        if (i < 0 || i >= board.size() || board.tiles[static_cast<size_t>(i)].floor != t.floor ||
            board.tiles[static_cast<size_t>(i)].cell != Vector2Int{t.x, t.y})
            throw std::runtime_error("the driver's tile " + t.name +
                                     " is not where the level file puts it");
        kinds[static_cast<size_t>(i)] = t.item;
    }
    // The loop above sees only the tiles that the driver shows. A tile it leaves out would keep
    // kind 0 unnoticed, and the count catches that.
    if (static_cast<int>(deal.tiles.size()) != board.size())
        throw std::runtime_error("the driver shows " + std::to_string(deal.tiles.size()) +
                                 " tiles, the level file " + std::to_string(board.size()));
    SolveLimits limits;
    limits.nodes = static_cast<uint64_t>(a.Number("nodes", 20'000'000));
    limits.seconds = a.Real("seconds", 30);
    Solver solver;
    const SolveResult r = solver.Solve(board, kinds, limits);
    if (r.verdict != Verdict::Win) {
        // Without a win the verdict is printed as a JSON string in place of the array of taps, so
        // a reader can tell the two apart. The status is 0 all the same: the question was
        // answered.
        std::cout << json(ToString(r.verdict)).dump() << "\n";
        return 0;
    }
    json taps = json::array();
    std::vector<std::string> names;
    for (int t : r.taps) names.push_back(std::to_string(t));
    for (const std::string& name : names) taps.push_back(name);
    // Every answer is played on the real game before it is given.
    const ReplayResult replay = ReplayOnDriver(n, seed, levelsDir, names);
    if (!replay.won)
        throw std::runtime_error("the solver's taps do not win on the driver: " + replay.detail);
    std::cout << taps.dump() << "\n";
    return 0;
}

// Reads a tap list (as `solve` prints it) from standard input and plays it on the driver.
int Check(const Args& a) {
    if (!a.Has("level") || !a.Has("seed"))
        throw std::runtime_error("check needs --level N --seed S");
    // With exceptions turned off, text that is no JSON gives a discarded value. That is not an
    // array either, so it ends in the same message as valid JSON of another type, such as the
    // verdict string Solve prints when it finds no win.
    const json taps = json::parse(std::cin, nullptr, false);
    if (!taps.is_array()) {
        std::fprintf(stderr, "check: standard input holds no list of tile names\n");
        return 1;
    }
    std::vector<std::string> names;
    for (const json& t : taps) {
        if (!t.is_string()) throw std::runtime_error("check: tile names must be strings");
        names.push_back(t.get<std::string>());
    }
    const ReplayResult r =
        ReplayOnDriver(static_cast<int>(a.Number("level", 1, std::numeric_limits<int>::max())),
                       static_cast<uint64_t>(a.Number("seed", 1)), LevelsRoot(a), names);
    std::printf("%s\n", r.won ? "won" : ("not won: " + r.detail).c_str());
    // The status carries the result too: 0 for a win, 1 for taps that do not win.
    return r.won ? 0 : 1;
}

int PreviewCommand(const Args& a) {
    if (!a.Has("level") || !a.Has("png"))
        throw std::runtime_error("preview needs --level N --png FILE");
    const int n = static_cast<int>(a.Number("level", 1, std::numeric_limits<int>::max()));
    const LevelFile level = ReadLevelOrThrow(LevelPath(LevelsDir(a), n), n);
    if (!DrawPreview(level, n).SavePng(a.Text("png", "")))
        throw std::runtime_error("cannot write " + a.Text("png", ""));
    return 0;
}

int Report(const Args& a) {
    // The play area's scales follow the level files as they are now (reading them is cheap).
    std::vector<LevelMeasure> measures = ReadMeasures(DocsDir(a));
    // Only the scales are worked out again; the win rates stay as recorded. A level whose file is
    // gone keeps its old scales.
    for (LevelMeasure& m : measures)
        if (const fs::path file = LevelPath(LevelsDir(a), m.level); fs::exists(file))
            MeasureFit(ReadLevelOrThrow(file, m.level), m);
    // Must come before the report, which reads the record from disk and would otherwise show the
    // old scales.
    RecordMeasures(DocsDir(a), measures);
    WriteReport(DocsDir(a));
    return 0;
}

}  // namespace

// Returns the status of the command that ran. Failures leave as exceptions, so the caller has to
// catch them and print the message.
int RunLevelTool(int argc, const char* const* argv) {
    const Args a = Parse(argc, argv);
    if (a.command == "generate") return Generate(a);
    if (a.command == "validate") return Validate(a);
    if (a.command == "measure") return Measure(a);
    if (a.command == "solve") return Solve(a);
    if (a.command == "check") return Check(a);
    if (a.command == "preview") return PreviewCommand(a);
    if (a.command == "report") return Report(a);
    // Help that is asked for goes to standard output with status 0, while a wrong command carries
    // the same text in its error.
    if (a.command == "--help" || a.command == "-h" || a.command == "help") {
        std::puts(kUsage);
        return 0;
    }
    throw std::runtime_error("unknown command \"" + a.command + "\"\n" + kUsage);
}

}  // namespace levels
