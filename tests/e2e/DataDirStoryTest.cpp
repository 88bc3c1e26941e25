// What is found in the data directory never stops the game: a FIFO in place of the event log, a
// disk that is full before the game starts, a file size limit already reached. And a stop signal
// ends the driver whatever it is doing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../support/FileSizeLimit.h"
#include "../support/TmpfsMount.h"
#include "DriverProcess.h"

namespace {

using nlohmann::json;

using e2e::TempDir;

bool Logged(const json& s, const std::string& part) {
    for (const auto& line : s["log"])
        if (line.get<std::string>().find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(DataDirStory, AFifoInPlaceOfTheEventLogNeitherFreezesTheGameNorKeepsASignalOut) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir.path + "/analytics.jsonl").c_str(), 0644), 0);
    e2e::DriverProcess p({"--data-dir", dir.path});
    p.Send("set CURR_LEVEL 3\nstart Play\nwait 3\ntap btnSuggest\nwait 1");
    const json s = p.State();
    EXPECT_EQ(s["scene"], "Play");
    EXPECT_TRUE(Logged(s, "analytics.jsonl is a FIFO")) << s["log"].dump();
    p.Signal(SIGTERM);
    EXPECT_EQ(p.WaitUpTo(30000), 128 + SIGTERM);
}

// Answers that nobody reads fill the pipe and block the driver's write; a signal still ends it.
TEST(DataDirStory, ASignalEndsADriverBlockedOnItsOutput) {
    e2e::DriverProcess p({});
    p.Send("start Play");
    std::string states;
    for (int i = 0; i < 400; ++i) states += "state\n";
    p.Send(states);
    // The pipe is full: the driver has far more to write than the pipe holds, so once what waits
    // unread stops growing for half a second the driver is blocked writing. (The pipe keeps
    // answers in pages and a snapshot larger than half a page takes one of its own, so how full a
    // full pipe looks depends on the snapshot's size.)
    size_t last = 0;
    int still = 0;
    ASSERT_TRUE(e2e::DriverProcess::WaitFor([&] {
        const size_t now = p.UnreadOutput();
        still = now > 0 && now == last ? still + 1 : 0;
        last = now;
        return still >= 100;  // polled every 5 ms
    }));
    EXPECT_GT(p.UnreadOutput(), p.OutputCapacity() / 2);
    p.Signal(SIGTERM);
    EXPECT_EQ(p.WaitUpTo(30000), 128 + SIGTERM);
}

// The disk filled up while the game was away: it starts from the saved state, says once that
// progress cannot be saved, and plays on.
TEST(DataDirStory, ADiskFullBeforeTheStartStillStartsFromTheSavedState) {
    testsupport::TmpfsMount disk(512 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "needs a tmpfs of its own: " << disk.error();
    const std::string dir = (disk.path() / "data").string();
    std::filesystem::create_directory(dir);
    const std::vector<std::string> args{"--data-dir", dir, "--seed", "2"};
    {
        int code = -1;
        e2e::RunScript(args, "set coin 777\nset CURR_LEVEL 3\nquit", code);
        ASSERT_EQ(code, 0);
    }
    disk.Fill();
    e2e::DriverProcess p(args);
    p.Send("start Play\nwait 3");
    json s = p.State();
    ASSERT_FALSE(s.contains("error")) << s.dump();
    EXPECT_EQ(s["coins"], 777);
    EXPECT_EQ(s["currLevel"], 3);
    EXPECT_TRUE(Logged(s, "will not be saved")) << s["log"].dump();
    p.Send("tap btnSuggest\nwait 2");
    s = p.State();
    ASSERT_FALSE(s.contains("error")) << s.dump();
    EXPECT_EQ(s["boosters"]["SUGGEST"], 3);
    int code = -1;
    p.Finish(code);
    EXPECT_EQ(code, 0);
}

// Events past the file size limit are dropped (and said once): the game is not ended by the
// limit's signal.
TEST(DataDirStory, AFileSizeLimitReachedByTheEventLogEndsNothing) {
    TempDir dir;
    {
        std::ofstream log(dir.path + "/analytics.jsonl");
        log << std::string(256 * 1024 - 1, ' ') << '\n';
    }
    std::unique_ptr<e2e::DriverProcess> p;
    {
        testsupport::FileSizeLimit limit(256 * 1024);
        signal(SIGXFSZ, SIG_DFL);  // as a shell leaves it for the game
        p = std::make_unique<e2e::DriverProcess>(std::vector<std::string>{"--data-dir", dir.path});
    }
    p->Send("set CURR_LEVEL 3\nstart Play\nwait 3\ntap btnSuggest\nwait 1");
    const json s = p->State();
    EXPECT_EQ(s["scene"], "Play");
    EXPECT_TRUE(Logged(s, "events are dropped")) << s["log"].dump();
    int code = -1;
    p->Finish(code);
    EXPECT_EQ(code, 0);
}
