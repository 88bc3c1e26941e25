#include "platform/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "../support/FileSizeLimit.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "progress/Config.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

// Runs SQL on the database file directly, as another tool (or a damaged install) would.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// The stored columns of one row, "int|text" with NULL shown as "-".
std::string RawRow(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT int_value, text_value FROM prefs WHERE key = ?", -1, &s,
                       nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string row = "absent";
    if (sqlite3_step(s) == SQLITE_ROW) {
        auto col = [&](int i) {
            const auto* t = sqlite3_column_text(s, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string("-");
        };
        row = col(0) + "|" + col(1);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return row;
}

std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm"))
            found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

TEST(PrefsStore, KeysAndValuesWithSqlCharactersRoundTripVerbatim) {
    const std::vector<std::string> texts = {
        "",
        "plain",
        "it's",
        "\"double\"",
        "x'); DROP TABLE prefs; --",
        "%_*?[]",
        "back\\slash\nnew line\ttab",
        "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8D\x92",  // UTF-8: "été" and a cherry
    };
    TempDir dir;
    {
        eng::PrefsStore store(dir.path());
        for (size_t i = 0; i < texts.size(); ++i) {
            store.SetString("s:" + texts[i], texts[i]);
            store.SetInt("i:" + texts[i], static_cast<int>(i) - 3);
        }
    }
    eng::PrefsStore store(dir.path());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(store.GetString("s:" + texts[i], "<absent>"), texts[i]);
        EXPECT_EQ(store.GetInt("i:" + texts[i], 99), static_cast<int>(i) - 3);
    }
    EXPECT_FALSE(store.HasKey("s:x"));  // no pattern matching on keys
    EXPECT_EQ(RawRow(store.FilePath(), "s:x'); DROP TABLE prefs; --"),
              "-|x'); DROP TABLE prefs; --");
}

TEST(PrefsStore, ValueOfTheOtherKindReadsAsAbsent) {
    TempDir dir;
    eng::PrefsStore store(dir.path());
    store.SetString("k", "12");
    EXPECT_EQ(store.GetInt("k", 7), 7);
    EXPECT_EQ(store.GetString("k", "d"), "12");

    store.SetInt("k", 5);  // replaces the text: one value per row
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_EQ(store.GetInt("k", 7), 5);
    EXPECT_EQ(RawRow(store.FilePath(), "k"), "5|-");

    // A 64-bit number is no 32-bit value, whoever wrote it.
    RawExec(store.FilePath(), "INSERT INTO prefs VALUES ('wide', 4294967296, NULL)");
    EXPECT_EQ(store.GetInt("wide", -1), -1);
    EXPECT_TRUE(store.HasKey("wide"));

    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    EXPECT_EQ(store.GetInt("k", 7), 7);
}

// A value whose setter has returned is on disk: killing the process right after loses nothing.
TEST(PrefsStore, ValueSurvivesKillRightAfterTheSetterReturns) {
    TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        eng::Log::SetEnabled(false);
        try {
            eng::PrefsStore store(dir.path());
            Config::Bind(&store);
            Config::SetCoin(4321);
            Config::SetLevelStar(7, 2);
            const char ok = 1;
            if (write(ready[1], &ok, 1) != 1) _exit(2);
            for (;;) pause();  // killed here, the store still open
        } catch (...) {
            _exit(1);
        }
    }
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1) << "the child failed before writing";
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    eng::PrefsStore store(dir.path());  // the dead child's lock is gone with it
    EXPECT_EQ(store.GetInt("coin", 0), 4321);
    EXPECT_EQ(store.GetString("levelStar", ""), R"(["7_2"])");
}

TEST(PrefsStore, SecondStoreOnTheSameDirectoryIsRefused) {
    TempDir dir;
    // A longer record left by an earlier holder is replaced, not partly overwritten.
    std::ofstream(dir.path() / eng::PrefsStore::kLockFileName) << "123456789012345678\n";
    auto first = std::make_unique<eng::PrefsStore>(dir.path());
    first->SetInt("coin", 250);
    try {
        eng::PrefsStore second(dir.path());
        FAIL() << "a second store opened the same data directory";
    } catch (const eng::PrefsLockedError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(dir.path().string()), std::string::npos) << what;
        EXPECT_NE(what.find("(process " + std::to_string(getpid()) + ")"), std::string::npos)
            << what;
    }
    EXPECT_EQ(first->GetInt("coin", 0), 250);  // the first one still works, nothing overwritten
    first->SetInt("coin", 300);
    first.reset();

    eng::PrefsStore again(dir.path());  // free once the first is closed
    EXPECT_EQ(again.GetInt("coin", 0), 300);
}

// An unusable database file is kept under a timestamped name, reported, and a fresh store starts.
TEST(PrefsStore, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> spoil;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path& file) {
             testsupport::WriteFile(file, std::string(3000, '\x5a') + "not a database");
         }},
        {"damaged pages",
         [](const fs::path& file) {
             {
                 eng::PrefsStore store(file.parent_path());
                 for (int i = 0; i < 300; ++i)
                     store.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = testsupport::ReadFile(file);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
             testsupport::WriteFile(file, bytes);
         }},
        {"another program's table",
         [](const fs::path& file) { RawExec(file, "CREATE TABLE prefs(name TEXT, data BLOB)"); }},
    };
    testsupport::ScopedTimeZone utc("UTC0");
    eng::Clock::Pin(1798582501);  // 2026-12-29 22:15:01 UTC
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.sqlite";
        c.spoil(file);
        const std::string spoiled = testsupport::ReadFile(file);

        // Twice in the same second: the second move must not overwrite the first.
        for (const char* suffix : {"", "-1"}) {
            const fs::path aside =
                dir.path() / ("prefs.sqlite.corrupt-20261229-221501" + std::string(suffix));
            testsupport::LogCapture log;
            {
                eng::PrefsStore store(dir.path());
                EXPECT_FALSE(store.HasKey("key0"));
                store.SetInt("coin", 5);
                EXPECT_EQ(store.GetInt("coin", 0), 5);
            }
            ASSERT_TRUE(fs::exists(aside));
            EXPECT_EQ(testsupport::ReadFile(aside), spoiled);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(file.string()), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find(aside.string()), std::string::npos) << log.lines[0];
            testsupport::WriteFile(file, spoiled);
            fs::remove(dir.path() / "prefs.sqlite-wal");
            fs::remove(dir.path() / "prefs.sqlite-shm");
        }
        EXPECT_EQ(MovedAside(dir.path()).size(), 2u);
    }
    eng::Clock::Reset();
}

namespace {
int commitsSeen = 0;
void CountCommit() {
    ++commitsSeen;
}
// Puts the desktop's platform back whatever the test did.
struct PlatformScope {
    explicit PlatformScope(eng::PrefsPlatform p) { eng::PrefsStore::SetPlatform(std::move(p)); }
    ~PlatformScope() { eng::PrefsStore::SetPlatform({}); }
};
}  // namespace

// The browser build's platform: a rollback journal, and a hook after each committed write of the
// file (never for an in-memory store, never before the value is in the file).
TEST(PrefsStore, PlatformChoosesTheJournalAndHearsEveryCommit) {
    TempDir dir;
    commitsSeen = 0;
    const fs::path file = dir.path() / eng::PrefsStore::kFileName;
    PlatformScope scope({"DELETE", CountCommit});
    {
        eng::PrefsStore store(dir.path());
        store.SetInt("level", 4);
        EXPECT_EQ(commitsSeen, 1);
        EXPECT_EQ(RawRow(file, "level"), "4|-");
        store.SetString("name", "x");
        store.DeleteKey("name");
        EXPECT_EQ(commitsSeen, 3);
        EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite-wal"));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "delete");
    sqlite3_finalize(s);
    sqlite3_close(db);

    eng::PrefsStore::InMemory()->SetInt("level", 5);
    EXPECT_EQ(commitsSeen, 3);
}

namespace {

TEST(PrefsStore, AFullDiskKeepsChangesInMemoryReportsOnceAndStoresThemWhenItCan) {
    TempDir dir;
    testsupport::LogCapture log;
    auto reports = [&](const std::string& part) {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    std::vector<std::string> told;
    {
        eng::PrefsStore store(dir.path());
        EXPECT_EQ(store.SaveProblem(), "");
        store.OnSaveProblem([&](const std::string& why) { told.push_back(why); });
        store.SetInt("coins", 5);
        store.SetString("gone", "soon");
        for (int round = 0; round < 2; ++round) {
            {
                testsupport::FileSizeLimit full(0);
                store.SetInt("coins", 7 + round);
                store.DeleteKey("gone");
                store.SetString("name", "ada");
                EXPECT_EQ(store.GetInt("coins", 0), 7 + round);  // read back from memory
                EXPECT_FALSE(store.HasKey("gone"));
                EXPECT_EQ(store.GetString("name", ""), "ada");
                EXPECT_NE(store.SaveProblem(), "");
            }
            // Told once per failure, not once per change; the next change stores them all.
            EXPECT_EQ(told.size(), size_t(round + 1));
            EXPECT_EQ(reports("progress cannot be saved"), round + 1);
            store.SetInt("level", 3);
            EXPECT_EQ(store.SaveProblem(), "");
            EXPECT_EQ(reports("can be written again"), round + 1);
        }
    }
    eng::PrefsStore reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("coins", 0), 8);
    EXPECT_EQ(reopened.GetString("name", ""), "ada");
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetInt("level", 0), 3);
}

TEST(PrefsStore, AStoreThatCannotBeWrittenIsFoundWhenItOpens) {
    TempDir dir;
    { eng::PrefsStore(dir.path()).SetInt("coins", 5); }
    // Another reader keeps the journal's shared-memory file in place, so that the store can
    // still read while no file can be written.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite").c_str(), &reader), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr),
              SQLITE_OK);
    testsupport::LogCapture log;
    testsupport::FileSizeLimit full(0);
    eng::PrefsStore store(dir.path());
    sqlite3_close(reader);
    EXPECT_NE(store.SaveProblem().find("cannot be written"), std::string::npos)
        << store.SaveProblem();
    EXPECT_EQ(store.GetInt("coins", 0), 5);
    store.SetInt("coins", 6);
    EXPECT_EQ(store.GetInt("coins", 0), 6);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].find("progress made now will not be saved"), std::string::npos);
}

}  // namespace

// Changes made in a batch reach the file together, in one commit, when the outermost batch ends:
// before that another reader (or a game started after a kill) sees none of them.
TEST(PrefsStore, ABatchIsCommittedWholeWhenTheOutermostBatchEnds) {
    TempDir dir;
    commitsSeen = 0;
    const fs::path file = dir.path() / eng::PrefsStore::kFileName;
    PlatformScope scope({"WAL", CountCommit});
    eng::PrefsStore store(dir.path());
    store.SetInt("coin", 150);
    store.SetString("gone", "soon");
    ASSERT_EQ(commitsSeen, 2);
    {
        eng::PrefsStore::Batch outer(store);
        store.SetInt("coin", 0);
        {
            eng::PrefsStore::Batch inner(store);
            store.SetString("owed", "prize");
            store.DeleteKey("gone");
        }
        EXPECT_EQ(store.GetInt("coin", -1), 0);  // read back at once
        EXPECT_EQ(store.GetString("owed", ""), "prize");
        EXPECT_FALSE(store.HasKey("gone"));
        EXPECT_EQ(RawRow(file, "coin"), "150|-");
        EXPECT_EQ(RawRow(file, "owed"), "absent");
        EXPECT_EQ(RawRow(file, "gone"), "-|soon");
        EXPECT_EQ(commitsSeen, 2);
    }
    EXPECT_EQ(commitsSeen, 3);
    EXPECT_EQ(RawRow(file, "coin"), "0|-");
    EXPECT_EQ(RawRow(file, "owed"), "-|prize");
    EXPECT_EQ(RawRow(file, "gone"), "absent");
}

// A batch that cannot be stored stays whole in memory and is stored whole with the next change.
TEST(PrefsStore, ABatchOnAFullDiskIsKeptWholeAndStoredWholeLater) {
    TempDir dir;
    testsupport::LogCapture log;
    const fs::path file = dir.path() / eng::PrefsStore::kFileName;
    eng::PrefsStore store(dir.path());
    store.SetInt("coin", 150);
    {
        testsupport::FileSizeLimit full(0);
        eng::PrefsStore::Batch batch(store);
        store.SetInt("coin", 0);
        store.SetString("owed", "prize");
    }
    EXPECT_NE(store.SaveProblem(), "");
    EXPECT_EQ(store.GetInt("coin", -1), 0);
    EXPECT_EQ(store.GetString("owed", ""), "prize");
    EXPECT_EQ(RawRow(file, "coin"), "150|-");
    EXPECT_EQ(RawRow(file, "owed"), "absent");
    store.SetInt("level", 3);
    EXPECT_EQ(store.SaveProblem(), "");
    EXPECT_EQ(RawRow(file, "coin"), "0|-");
    EXPECT_EQ(RawRow(file, "owed"), "-|prize");
}

// A payment that throws between the price and what it buys keeps neither, on file or in memory;
// a change waiting from before the batch (a full disk) is still waiting after it.
TEST(PrefsStore, ABatchLeftByAnExceptionKeepsNothingItHeld) {
    TempDir dir;
    const fs::path file = dir.path() / eng::PrefsStore::kFileName;
    eng::PrefsStore store(dir.path());
    store.SetInt("coin", 150);
    {
        testsupport::FileSizeLimit full(0);
        store.SetInt("level", 4);
    }
    try {
        eng::PrefsStore::Batch outer(store);
        store.SetInt("coin", 0);  // the price
        {
            eng::PrefsStore::Batch inner(store);
            store.SetString("owed", "prize");
        }
        throw std::runtime_error("the purchase failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.GetInt("coin", -1), 150);
    EXPECT_FALSE(store.HasKey("owed"));
    EXPECT_EQ(store.GetInt("level", 0), 4);
    EXPECT_EQ(RawRow(file, "coin"), "150|-");
    EXPECT_EQ(RawRow(file, "owed"), "absent");
    store.SetInt("sound", 1);  // the next change stores what was waiting, and only that
    EXPECT_EQ(RawRow(file, "level"), "4|-");
    EXPECT_EQ(RawRow(file, "coin"), "150|-");
}

// Another program holding a write transaction: the first change waits for it once, later ones
// do not wait again (kept in memory), and they are stored in the background once it lets go.
TEST(PrefsStore, AFileHeldByAnotherWriterIsWaitedForOnceThenRetriedInTheBackground) {
    TempDir dir;
    const fs::path file = dir.path() / eng::PrefsStore::kFileName;
    testsupport::LogCapture log;
    eng::PrefsStore store(dir.path());
    store.SetInt("coin", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("coin", 2);  // waits out the busy timeout once
    EXPECT_NE(store.SaveProblem(), "");
    // Far less than the two seconds a wait takes: the change is kept without waiting.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 3; i <= 5; ++i) store.SetInt("coin", i);
    store.RetryUnsaved(100);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(store.GetInt("coin", 0), 5);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.RetryUnsaved(100.5);  // within a second of the last try: not yet
    EXPECT_EQ(RawRow(file, "coin"), "1|-");
    store.RetryUnsaved(101);
    EXPECT_EQ(RawRow(file, "coin"), "5|-");
    EXPECT_EQ(store.SaveProblem(), "");
}
