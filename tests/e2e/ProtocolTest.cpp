// The line protocol as an outside tool sees it: refused lines, options, the snapshot's shape.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <vector>

#include "DriverProcess.h"

namespace {

using nlohmann::json;

// Runs the built programs as child processes, feeds them command lines and judges them by what
// they print and how they exit. Most tests hand a whole script to e2e::RunScript and parse each
// returned line as JSON; those about signals, a closed reader or stored data keep an
// e2e::DriverProcess open and talk to it step by step. Accepted commands print nothing, so the
// number of output lines shows which lines were refused or asked for a state.
struct RefusedLine {
    const char* line;
    const char* message;  // part of the error text
};

TEST(Protocol, RefusedLinesAnswerWithAnErrorAndTheDriverGoesOn) {
    // Every entry must be refused, because the answers are matched to the cases by position. The
    // large numbers sit at different limits: 1e999 is beyond a double, while 9223372036854775807
    // fits 64 bits and so has to be caught by the range check. At 60 frames a second a day is
    // 86400 * 60 = 5184000 frames, which makes 5184001 the first count refused.
    const RefusedLine cases[] = {
        {"jump", "unknown command \"jump\""},
        {"wait abc", "malformed number \"abc\" for wait"},
        {"wait nan", "malformed number \"nan\""},
        {"wait 1e999", "malformed number"},
        {"wait -1", "must not be negative"},
        {"wait", "usage: wait SECONDS"},
        {"frames 2.5", "malformed number \"2.5\" for frames"},
        {"frames 1 2", "usage: frames N"},
        {"set coin 12x", "malformed number \"12x\" for set"},
        {"set coin 99999999999", "malformed number"},
        {"set name \"no closing quote", "malformed text"},
        {"set coin", "usage: set KEY"},
        {"clock 1h", "malformed number \"1h\" for clock"},
        {"clock ++5", "malformed number"},
        {"clock -100", "clock: the clock only moves forward"},
        {"clock +9223372036854775807", "clock: at most 3153600000 seconds"},
        // One command steps at most a simulated day, at any size of number.
        {"wait 1e18", "wait: a command steps at most 86400 seconds"},
        {"wait 86400.5", "wait: a command steps at most"},
        {"frames 5184001", "frames: a command steps at most 86400 seconds"},
        {"frames 9223372036854775807", "frames: a command steps at most"},
        {"touch maybe", "usage: touch on|off"},
        {"ads always", "usage: ads fill|nofill|fail"},
        {"store later", "usage: store ok|fail"},
        {"tap", "usage: tap PATH"},
        {"tap tile", "usage: tap PATH"},
        {"press a b", "usage: press PATH"},
        {"tap nothingHere", "no active object matches \"nothingHere\""},
        {"move tile 99", "no active object matches tile \"99\""},
        {"start Nowhere", "no scene named \"Nowhere\""},
        {"state now", "state takes no arguments"},
    };
    std::string script;
    for (const auto& c : cases) script += std::string(c.line) + "\n";
    // A valid command after all the bad ones: its answer shows that no refusal ended the run or
    // spoiled the reading of later lines.
    script += "state\n";
    int code = -1;
    const auto lines = e2e::RunScript({}, script, code);
    EXPECT_EQ(code, 0);
    // One answer per case plus the final state. This stops the test before the loop, since a case
    // accepted silently or answered twice would shift each later answer onto the wrong case.
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        const json j = json::parse(lines[i]);
        // The error object carries nothing but its "error" key, so a refusal can't be taken for a
        // snapshot.
        ASSERT_EQ(j.size(), 1u);
        EXPECT_NE(j.at("error").get<std::string>().find(cases[i].message), std::string::npos)
            << j.dump();
    }
    EXPECT_TRUE(json::parse(lines.back()).contains("frame"));
}

TEST(Protocol, ALongLineIsAnsweredWithItsBeginningOnly) {
    int code = -1;
    // 1 << 20 is 1048576 characters, exactly the cap named in the next test, so this line is still
    // read as a command. The error quotes its first 80 characters and marks the cut with three
    // dots.
    const auto lines = e2e::RunScript({}, std::string(1 << 20, 'x') + "\nstate\n", code);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::parse(lines[0]).at("error"),
              "unknown command \"" + std::string(80, 'x') + "...\"");
    EXPECT_TRUE(json::parse(lines[1]).contains("frame"));
}

// A line past the cap is not kept (it could fill the memory); it is answered once, as dropped.
TEST(Protocol, ALineLongerThanTheCapIsDroppedUnread) {
    int code = -1;
    // Three times the cap. Exactly two output lines are expected, so the rest of the long line
    // must not come back as further commands with errors of their own.
    const auto lines = e2e::RunScript({}, std::string(3 << 20, 'x') + "\nstate\n", code);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::parse(lines[0]).at("error"), "a line longer than 1048576 bytes was dropped");
    EXPECT_TRUE(json::parse(lines[1]).contains("frame"));
}

TEST(Protocol, AcceptedLinesAreSilentAndQuitEndsTheRun) {
    int code = -1;
    // Mixes comments, blank lines and silent commands around one state. The # inside the quoted
    // name has to stay text: taken as a comment it would leave the quote open, which is refused as
    // malformed text and would add a line of output.
    const auto lines = e2e::RunScript({},
                                      "# a comment\n"
                                      "\n"
                                      "   \t\n"
                                      "touch on\ntouch off\nads nofill\nads fail\nads fill\n"
                                      "store fail\nstore ok\nclock +3600\nclock 60\n"
                                      "set name \"a \\\"quoted\\\" # text\"\n"
                                      "wait 0\nframes 0\n"
                                      "state # the only answer\n"
                                      "quit\n"
                                      "state\n",
                                      code);
    EXPECT_EQ(code, 0);
    // The single line is the state before quit; a second one would mean that a command had
    // complained or that the state after quit was still run.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(json::parse(lines[0]).contains("error")) << lines[0];
}

TEST(Protocol, SnapshotBeforeStartHasEveryFieldWithItsEmptyValue) {
    int code = -1;
    const auto lines = e2e::RunScript({}, "state", code);
    ASSERT_EQ(lines.size(), 1u);
    const json s = json::parse(lines[0]);
    std::vector<std::string> keys;
    for (auto it = s.begin(); it != s.end(); ++it) keys.push_back(it.key());
    // nlohmann::json sorts keys; the driver writes them in this order, which is checked by text.
    for (const char* k :
         {"t",        "frame",     "scene",      "gameState", "level",     "currLevel", "coins",
          "boosters", "piggyBank", "chestStars", "board",     "row",       "star",      "active",
          "buttons",  "texts",     "toasts",     "sounds",    "analytics", "plugin",    "log"})
        EXPECT_TRUE(s.contains(k)) << k;
    // The search includes the quotation marks, so that the key t is not found inside a longer key
    // such as texts.
    EXPECT_LT(lines[0].find("\"t\""), lines[0].find("\"frame\""));
    EXPECT_LT(lines[0].find("\"toasts\""), lines[0].find("\"log\""));
    EXPECT_EQ(s["scene"], "");
    EXPECT_EQ(s["gameState"], "START");
    EXPECT_EQ(s["boosters"].size(), 3u);
    for (const char* k : {"UNDO", "SUGGEST", "SHUFFLE"}) EXPECT_TRUE(s["boosters"].contains(k));
    for (const char* k : {"board", "row", "active", "toasts", "sounds", "analytics", "plugin"})
        EXPECT_EQ(s[k], json::array()) << k;
    EXPECT_EQ(s["star"], json::object());
}

TEST(Protocol, WaitAndFramesStepTheVirtualClockAtTheChosenRate) {
    struct Case {
        std::vector<std::string> args;
        const char* script;
        int frame;
        double t;
    };
    // With no option the rate is 60: wait 2 gives 120 frames, and wait 0.01 is 0.6 of a frame,
    // rounded to 1, so t becomes 1/60 and not 0.01. At 30 a second, one second and 5 frames make
    // 35 frames, or 35/30 seconds. The option is accepted both as two arguments and joined by an
    // equals sign.
    const Case cases[] = {
        {{}, "wait 2", 120, 2.0},
        {{}, "wait 0.01", 1, 1.0 / 60},  // rounded to whole frames
        {{"--fps", "30"}, "wait 1\nframes 5", 35, 35.0 / 30},
        {{"--fps=120"}, "frames 3", 3, 3.0 / 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        int code = -1;
        const auto lines = e2e::RunScript(c.args, std::string(c.script) + "\nstate", code);
        ASSERT_EQ(lines.size(), 1u);
        const json s = json::parse(lines[0]);
        EXPECT_EQ(s["frame"], c.frame);
        EXPECT_NEAR(s["t"].get<double>(), c.t, 1e-9);
    }
}

TEST(Protocol, BadOptionsStopBeforeAnyOutput) {
    // Covers values out of range, not numeric, missing or empty, an unknown option, and a levels
    // path that is absent or is no directory.
    const std::vector<std::vector<std::string>> cases = {
        {"--fps", "0"},
        {"--fps", "fast"},
        {"--seed", "-1"},
        {"--seed"},
        {"--bogus"},
        {"--levels="},
        {"--levels", "/nonexistent/tiletrio-levels"},
        {"--levels=/dev/null"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        int code = -1;
        const auto lines = e2e::RunScript(args, "state", code);
        // A bad command line exits with 2, and the state in the script must stay unanswered:
        // nothing at all is written to standard output.
        EXPECT_EQ(code, 2);
        EXPECT_TRUE(lines.empty());
    }
}

// A value for --levels and a part of the text that the program must print on standard error for
// it.
struct LevelsCase {
    std::string levels;
    std::string message;
};

// Starts the program once per case and expects exit code 2 with the message on standard error. The
// driver and the window game word their refusals differently, so the caller supplies the text. A
// message that runs on into "\nusage:" also requires the usage to follow directly on the next
// line.
void ExpectRefusedLevels(const std::string& program, const std::vector<LevelsCase>& cases) {
    for (const LevelsCase& c : cases) {
        SCOPED_TRACE(program + " " + c.levels);
        int code = -1;
        const std::string err = e2e::RunForStderr(program, {"--levels", c.levels}, code);
        EXPECT_EQ(code, 2);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST(Protocol, ALevelsDirectoryThatIsNoDirectoryIsRefusedAtStartByTheDriver) {
    ExpectRefusedLevels(
        e2e::DriverPath(),
        {{"/nonexistent/lv",
          "tiletrio-driver: --levels directory \"/nonexistent/lv\" does not exist\nusage:"},
         {"/dev/null", "tiletrio-driver: --levels \"/dev/null\" is not a directory"}});
}

TEST(Protocol, ALevelsDirectoryThatIsNoDirectoryIsRefusedAtStartByTheWindowGame) {
    const std::string game = std::string(TILETRIO_BINARY_DIR) + "/apps/tiletrio/tiletrio";
    // The window game is not part of every build; without it the test is reported as skipped, not
    // as passed.
    if (!std::filesystem::exists(game))
        GTEST_SKIP() << "this build has no window game (" << game << ")";
    ExpectRefusedLevels(game, {{"/nonexistent/lv",
                                "tiletrio: --levels wants a folder of level files; "
                                "'/nonexistent/lv' does not exist\nusage:"},
                               {"/dev/null", "'/dev/null' is not a folder"}});
}

// The temporary data directories a driver made under `root` (its TMPDIR).
size_t DriverTempDirs(const std::filesystem::path& root) {
    // Looks only at the direct children of `root`, adding 1 for each name with the driver's
    // prefix. The iterator throws when `root` doesn't exist, so count before removing it.
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        n += entry.path().filename().string().starts_with("tiletrio-driver-");
    return n;
}

TEST(Protocol, ASignalEndsTheDriverAndRemovesItsTemporaryDataDirectory) {
    struct Case {
        int signal;
        bool busy;  // inside a long `wait` rather than waiting for a line
    } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGTERM, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.busy ? ", busy" : ", idle"));
        // mkdtemp replaces the XXXXXX in place, hence a writable string. Each case gets a root of
        // its own, so directories of drivers running elsewhere at the same time are not counted.
        std::string root =
            (std::filesystem::temp_directory_path() / "tiletrio-e2e-tmp-XXXXXX").string();
        ASSERT_NE(mkdtemp(root.data()), nullptr);
        {
            e2e::DriverProcess p({}, {"TMPDIR=" + root});
            p.Send("start Play");
            // Waiting for this answer also makes sure that the driver has started up and made its
            // directory before the signal is sent.
            EXPECT_EQ(p.State()["scene"], "Play");
            EXPECT_EQ(DriverTempDirs(root), 1u);
            if (c.busy) {
                p.Send("wait 86400");  // a day of frames: only the signal ends it
                // Read by the driver: it is stepping the frames of the wait.
                ASSERT_TRUE(e2e::DriverProcess::WaitFor([&] { return p.UnreadInput() == 0; }));
            }
            p.Signal(c.signal);
            // The expected code is 128 plus the signal number, for example 128 + 15 = 143 for
            // SIGTERM. The limit keeps a driver that ignores the signal from hanging the test.
            EXPECT_EQ(p.WaitUpTo(30000), 128 + c.signal);
        }
        EXPECT_EQ(DriverTempDirs(root), 0u);
        std::filesystem::remove_all(root);
    }
}

// A reader that went away ends the driver like the end of its input: no death by SIGPIPE, and
// its temporary directory is removed.
TEST(Protocol, AReaderThatWentAwayEndsTheDriverCleanly) {
    std::string root =
        (std::filesystem::temp_directory_path() / "tiletrio-e2e-tmp-XXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    {
        e2e::DriverProcess p({}, {"TMPDIR=" + root});
        // One full exchange first, so that the output is closed on a driver known to be running.
        EXPECT_TRUE(p.State().contains("frame"));
        p.CloseOutput();
        // The driver notices the closed output only when it writes, so it is given a command that
        // has an answer.
        p.Send("state");
        EXPECT_EQ(p.WaitUpTo(30000), 0);
    }
    EXPECT_EQ(DriverTempDirs(root), 0u);
    std::filesystem::remove_all(root);
}

// The soak stopped by SIGTERM removes the temporary directory of its driver, then ends by the
// signal.
TEST(Protocol, ASignalEndsTheSoakAndRemovesItsTemporaryDataDirectory) {
    const std::string soak = std::string(TILETRIO_BINARY_DIR) + "/apps/tiletrio/tiletrio-soak";
    if (!std::filesystem::exists(soak)) GTEST_SKIP() << "this build has no soak (" << soak << ")";
    std::string root =
        (std::filesystem::temp_directory_path() / "tiletrio-e2e-tmp-XXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    const std::string tmp = "TMPDIR=" + root;
    // The vector keeps bare pointers, so `tmp` has to outlive the spawn. TMPDIR goes in front of
    // the inherited variables because a lookup normally takes the first match, and the environment
    // may already hold another one.
    std::vector<char*> envp{const_cast<char*>(tmp.c_str())};
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    // An action count far too large to finish before the signal. The strings are named variables
    // because argv needs writable characters that are still alive at the spawn.
    std::string program = soak, actions = "--actions", many = "100000000";
    char* argv[] = {program.data(), actions.data(), many.data(), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Sends the soak's standard output to /dev/null, which keeps it out of the test's own output.
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &fa, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&fa);
    // The signal must wait until the directory exists; sent earlier, it could end the soak with
    // nothing to remove and the test would prove nothing.
    EXPECT_TRUE(e2e::DriverProcess::WaitFor([&] { return DriverTempDirs(root) == 1; }));
    kill(pid, SIGTERM);
    int status = 0;
    // With WNOHANG waitpid gives 0 while the soak runs and its pid once it has ended, and that
    // call also collects it. After success the pid must not be signalled or waited for again,
    // which is why the kill below depends on `ended`.
    const bool ended =
        e2e::DriverProcess::WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(ended) << "the soak went on after SIGTERM";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(DriverTempDirs(root), 0u);
    std::filesystem::remove_all(root);
}

TEST(Protocol, AnUnusableDataDirectoryIsReportedInTheProtocolsOwnForm) {
    int code = -1;
    // /dev/null is a file, so no directory can be made beneath it. The failure exits with 1,
    // unlike the 2 for a bad option, and the one output line is the error: the state is not
    // answered.
    const auto lines = e2e::RunScript({"--data-dir", "/dev/null/tiletrio"}, "state", code);
    EXPECT_EQ(code, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(json::parse(lines[0]).contains("error")) << lines[0];
}

TEST(Protocol, SetWritesTheSavedStateTheGameStartsFromAndItPersists) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tiletrio-e2e-" + std::to_string(getpid()));
    // The process id keeps parallel runs apart, but ids are reused, so leftovers of an earlier run
    // are cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        e2e::DriverProcess p({"--data-dir", dir.string()});
        p.Send("set coin 250\nset CURR_LEVEL 3\nset UNDO 7\nstart Play");
        const json s = p.State();
        EXPECT_EQ(s["coins"], 250);
        EXPECT_EQ(s["currLevel"], 3);
        EXPECT_EQ(s["boosters"]["UNDO"], 7);
        EXPECT_EQ(s["scene"], "Play");
        // Once the game has started, set is refused. Its error must be read here, or it would stay
        // in the output ahead of later answers.
        p.Send("set coin 1");
        EXPECT_NE(p.ReadJson()["error"].get<std::string>().find("before start"), std::string::npos);
        p.Send("quit");
        EXPECT_EQ(p.Wait(), 0);
    }
    {
        // A second driver on the same directory, begun after the first has exited. It sees the
        // saved values without a start, and 250 coins rather than 1 shows that the refused set
        // wrote nothing.
        e2e::DriverProcess p({"--data-dir", dir.string()});
        const json s = p.State();
        EXPECT_EQ(s["coins"], 250);
        EXPECT_EQ(s["currLevel"], 3);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
