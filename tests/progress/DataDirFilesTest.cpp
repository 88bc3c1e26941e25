// The files in the data directory are the game's only: a link is never followed, a FIFO or a
// device never blocks, the lock cannot be deleted away, and a store that cannot be written at
// start (no room for its journal) is read as saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "../support/FileSizeLimit.h"
#include "TestSupport.h"
#include "platform/AnalyticsClient.h"
#include "platform/PrefsStore.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool Logged(const testsupport::LogCapture& log, const std::string& part) {
    for (const auto& line : log.lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Whether the SQLite file has a table of that name.
bool HasTable(const fs::path& file, const char* table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE name = ?", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, table, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return found;
}

// A file outside the data directory that a link in it points at.
struct Victim {
    TempDir elsewhere;
    fs::path file = elsewhere.path() / "notes.txt";
    Victim() { std::ofstream(file) << "the player's own file\n"; }
};

}  // namespace

TEST(DataDirFiles, ALinkInPlaceOfAFileIsNeverFollowed) {
    {
        TempDir dir;
        Victim victim;
        fs::create_symlink(victim.file, dir.path() / eng::PrefsStore::kLockFileName);
        testsupport::LogCapture log;
        eng::PrefsStore store(dir.path());
        store.SetInt("coin", 5);
        EXPECT_EQ(Contents(victim.file), "the player's own file\n");
        EXPECT_TRUE(Logged(log, "prefs.lock is a symbolic link")) << log.lines.size();
    }
    {
        TempDir dir;
        Victim victim;
        fs::create_symlink(victim.file, dir.path() / "analytics.jsonl");
        testsupport::LogCapture log;
        eng::FileEventSink sink(dir.path() / "analytics.jsonl");
        sink.Append(R"({"name":"level_start"})");
        EXPECT_EQ(Contents(victim.file), "the player's own file\n");
        EXPECT_TRUE(Logged(log, "analytics.jsonl is a symbolic link"));
    }
    {
        // Someone else's database linked in: it gains no table and keeps its journal.
        TempDir dir;
        Victim victim;
        const fs::path foreign = victim.elsewhere.path() / "other.db";
        sqlite3* db = nullptr;
        sqlite3_open(foreign.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE mine(x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        fs::create_symlink(foreign, dir.path() / eng::PrefsStore::kFileName);
        try {
            eng::PrefsStore store(dir.path());
            FAIL() << "the store opened through a link";
        } catch (const eng::PrefsError& e) {
            EXPECT_NE(std::string(e.what()).find("prefs.sqlite is a symbolic link"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_FALSE(HasTable(foreign, "prefs"));
        EXPECT_FALSE(fs::exists(victim.elsewhere.path() / "other.db-wal"));
    }
}

TEST(DataDirFiles, AFifoInPlaceOfAFileNeverBlocks) {
    TempDir dir;
    for (const char* name : {"analytics.jsonl", "prefs.lock"})
        ASSERT_EQ(mkfifo((dir.path() / name).c_str(), 0644), 0);
    testsupport::LogCapture log;
    eng::PrefsStore store(dir.path());  // the lock record is skipped, the lock held all the same
    store.SetInt("coin", 5);
    EXPECT_EQ(store.GetInt("coin", 0), 5);
    EXPECT_THROW(eng::PrefsStore second(dir.path()), eng::PrefsLockedError);
    eng::FileEventSink sink(dir.path() / "analytics.jsonl");
    sink.Append(R"({"name":"level_start"})");
    EXPECT_TRUE(Logged(log, "analytics.jsonl is a FIFO"));

    TempDir other;
    ASSERT_EQ(mkfifo((other.path() / eng::PrefsStore::kFileName).c_str(), 0644), 0);
    EXPECT_THROW(eng::PrefsStore refused(other.path()), eng::PrefsError);
}

TEST(DataDirFiles, DeletingTheLockRecordLetsNoSecondStoreIn) {
    TempDir dir;
    eng::PrefsStore first(dir.path());
    fs::remove(dir.path() / eng::PrefsStore::kLockFileName);
    EXPECT_THROW(eng::PrefsStore second(dir.path()), eng::PrefsLockedError);
}

// A torn last line (the disk filled during a write) is ended before the next event.
TEST(DataDirFiles, EachEventStartsOnAFreshLine) {
    TempDir dir;
    const fs::path file = dir.path() / "analytics.jsonl";
    std::ofstream(file) << R"({"name":"a"})"
                        << "\n"
                        << R"({"name":"tor)";
    eng::FileEventSink sink(file);
    sink.Append(R"({"name":"b"})");
    EXPECT_EQ(Contents(file), "{\"name\":\"a\"}\n{\"name\":\"tor\n{\"name\":\"b\"}\n");
}

// No room for the journal's companion files: the store reads what is saved, says once that
// progress cannot be saved, and keeps the run's changes in memory.
TEST(DataDirFiles, AStoreWithNoRoomToWriteAtStartIsReadAsSaved) {
    TempDir dir;
    { eng::PrefsStore(dir.path()).SetInt("coin", 250); }
    testsupport::LogCapture log;
    {
        testsupport::FileSizeLimit full(0);
        eng::PrefsStore store(dir.path());
        EXPECT_NE(store.SaveProblem(), "");
        EXPECT_EQ(store.GetInt("coin", 0), 250);
        store.SetInt("coin", 100);
        store.SetInt("coin", 50);
        EXPECT_EQ(store.GetInt("coin", 0), 50);
        store.RetryUnsaved(10);
    }
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) {
                                return l.find("will not be saved") != std::string::npos ||
                                       l.find("cannot be saved") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(eng::PrefsStore(dir.path()).GetInt("coin", 0), 250);

    TempDir empty;  // nothing saved yet, and no room for a file
    testsupport::FileSizeLimit full(0);
    eng::PrefsStore fresh(empty.path());
    EXPECT_NE(fresh.SaveProblem(), "");
    fresh.SetInt("coin", 7);
    EXPECT_EQ(fresh.GetInt("coin", 0), 7);
}
