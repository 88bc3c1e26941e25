#include "platform/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Clock.h"
#include "platform/DataFile.h"
#include "platform/Log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

// The file exists but is not a preferences database we can use; opening moves it aside.
struct UnusableDatabase {
    std::string reason;
};

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

// The advisory lock that keeps a second game off the data directory: held on the directory
// itself, which a running game's files cannot be taken out of, and released when closed, also
// when the process dies.
class LockFile {
  public:
    LockFile() = default;
    explicit LockFile(int fd) : fd_(fd) {}
    LockFile(LockFile&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    LockFile& operator=(LockFile&& o) noexcept {
        std::swap(fd_, o.fd_);
        return *this;
    }
    ~LockFile() {
        if (fd_ >= 0) ::close(fd_);
    }

  private:
    int fd_ = -1;
};

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// The process id a holder wrote into the lock record, as " (process N)", or "" when unknown.
std::string LockHolder(const fs::path& record) {
    std::string ignored;
    const int fd = OpenDataFile(record, O_RDONLY, 0, ignored);
    if (fd < 0) return "";
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    ::close(fd);
    if (n <= 0) return "";
    std::string pid(buf, static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() ? "" : " (process " + pid + ")";
}

// Who holds the directory, so that a refused second game can say so. Best effort only: the lock
// itself is on the directory. Written over the last holder's, in a record of one width (padded
// with spaces, which LockHolder drops): emptying the file first makes the file system free its
// block and wait on its journal, which took up to 13 ms before the first frame on a busy disk.
void WriteLockRecord(const fs::path& record) {
    std::string error;
    const int fd = OpenDataFile(record, O_RDWR | O_CREAT, 0644, error);
    if (fd < 0) {
        ReportLine("Preferences: ", error);
        return;
    }
    char pid[16];
    const int n = std::snprintf(pid, sizeof pid, "%-11ld\n", static_cast<long>(::getpid()));
    struct stat st {};
    if (n > 0 && ::pwrite(fd, pid, static_cast<size_t>(n), 0) == n && ::fstat(fd, &st) == 0 &&
        st.st_size > n) {
        // A longer record left by an earlier holder is cut to size; a failure here is harmless.
        [[maybe_unused]] const int cut = ::ftruncate(fd, n);
    }
    ::close(fd);
}

LockFile AcquireLock(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw PrefsError("cannot open the data directory " + dir.string() + ": " +
                         ErrnoText(errno));
    LockFile lock(fd);
    const fs::path record = dir / PrefsStore::kLockFileName;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK)
            throw PrefsLockedError("the data directory " + dir.string() +
                                   " is in use by another running TileTrio" + LockHolder(record) +
                                   "; close that game first, or start this one with --data-dir "
                                   "naming another directory");
        throw PrefsError("cannot lock " + dir.string() + ": " + ErrnoText(err));
    }
    WriteLockRecord(record);
    return lock;
}

// "20261229-221501" in local time, for the name of a file moved aside.
std::string LocalStamp(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

fs::path WithSuffix(fs::path p, std::string_view suffix) {
    p += std::string(suffix);
    return p;
}

// SQLite's companion files of a database in WAL mode. A stale WAL next to a fresh database would
// be replayed into it, so they move together with the database.
constexpr std::string_view kCompanions[] = {"-wal", "-shm"};

// Renames the database (and its companions) to a free timestamped name; never overwrites.
fs::path MoveAside(const fs::path& file) {
    const std::string base = ".corrupt-" + LocalStamp(Clock::NowUnixSeconds());
    fs::path aside;
    for (int n = 0;; ++n) {
        aside = WithSuffix(file, base + (n == 0 ? "" : "-" + std::to_string(n)));
        bool taken = fs::exists(aside);
        for (auto c : kCompanions) taken = taken || fs::exists(WithSuffix(aside, c));
        if (!taken) break;
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
        throw PrefsError("cannot move the unusable preferences file " + file.string() + " to " +
                         aside.string() + ": " + ec.message() + "; nothing was changed");
    for (auto c : kCompanions) {
        if (!fs::exists(WithSuffix(file, c))) continue;
        fs::rename(WithSuffix(file, c), WithSuffix(aside, c), ec);
        if (ec)
            throw PrefsError("moved the unusable preferences file " + file.string() + " to " +
                             aside.string() + " but cannot move " + WithSuffix(file, c).string() +
                             ": " + ec.message());
    }
    return aside;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Resets a reused statement when the call is done with it, whatever the outcome.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* s_;
};

// How long a write waits for another program (an inspecting sqlite3 shell) to let go of the file.
constexpr int kBusyMs = 2000;
// How often changes that could not be stored are tried again while nothing else changes.
constexpr double kRetrySeconds = 1.0;

// A path as the path part of an SQLite URI: the characters that end or escape it are encoded.
std::string UriPath(const fs::path& file) {
    std::string out;
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

PrefsPlatform& Platform() {
    static PrefsPlatform platform;
    return platform;
}

std::function<void()>& StepHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void PrefsStore::SetPlatform(PrefsPlatform platform) {
    Platform() = std::move(platform);
}

void PrefsStore::SetStepHook(std::function<void()> hook) {
    StepHook() = std::move(hook);
}

struct PrefsStore::Impl {
    LockFile lock;  // declared first: released last, after the database is closed
    fs::path file;
    DbPtr db;
    StmtPtr select, upsertInt, upsertText, remove;

    // Changes not stored yet, by key: a value, or nullopt for a deletion.
    using Change = std::optional<std::variant<int, std::string>>;
    using Changes = std::map<std::string, Change, std::less<>>;
    Changes unsaved;
    // What was waiting when each open Batch began, innermost last: a batch left by an exception
    // puts it back. Changes wait until the last one ends.
    std::vector<Changes> batchStarts;
    // Opened read-only (no room to write at start, ...): changes stay in memory for the run.
    bool readOnly = false;
    double nextRetry = 0;  // real time of the next retry in the background
    std::string problem;
    std::function<void(const std::string&)> onProblem;
    fs::path movedAside;

    void Close() {
        select.reset();
        upsertInt.reset();
        upsertText.reset();
        remove.reset();
        db.reset();
    }

    [[noreturn]] void FailOpen(int rc, std::string_view step) const {
        const std::string msg = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
        const int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) throw UnusableDatabase{msg};
        throw PrefsError("cannot open the preferences store " + Name() + " (" + std::string(step) +
                         "): " + msg);
    }

    std::string Name() const { return file.empty() ? std::string(":memory:") : file.string(); }

    StmtPtr Prepare(const char* sql) const {
        sqlite3_stmt* raw = nullptr;
        const int rc =
            sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        StmtPtr s(raw);
        if (rc != SQLITE_OK) FailOpen(rc, sql);
        return s;
    }

    // Runs a statement of the opening sequence; returns the first column of its first row.
    std::string QueryText(const char* sql) const {
        StmtPtr s = Prepare(sql);
        const int rc = sqlite3_step(s.get());
        if (rc == SQLITE_DONE) return "";
        if (rc != SQLITE_ROW) FailOpen(rc, sql);
        const unsigned char* text = sqlite3_column_text(s.get(), 0);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

    // How a file store is opened: to be written, or (when it cannot be) only to be read, through
    // the journal where its companion files can be read, else as a file nothing else changes.
    enum class Access { Write, Read, ReadImmutable };

    // Throws UnusableDatabase when the file is not (or no longer) a preferences database.
    void Open(bool durable, Access access = Access::Write) {
        sqlite3* raw = nullptr;
        std::string name = Name();
        int flags = SQLITE_OPEN_NOMUTEX;
        // A link put in place of the file is never followed (its target could be anything).
        if (!file.empty()) flags |= SQLITE_OPEN_NOFOLLOW;
        if (access == Access::Write) flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (access != Access::Write) flags |= SQLITE_OPEN_READONLY;
        if (access == Access::ReadImmutable) {
            flags |= SQLITE_OPEN_URI;
            name = "file:" + UriPath(file) + "?immutable=1";
        }
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        db.reset(raw);
        if (rc != SQLITE_OK) FailOpen(rc, "open");
        sqlite3_extended_result_codes(db.get(), 1);
        sqlite3_busy_timeout(db.get(), kBusyMs);

        const std::string check = QueryText("PRAGMA quick_check");
        if (check != "ok") throw UnusableDatabase{"integrity check: " + check};
        if (access == Access::Write)
            QueryText(
                "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, "
                "text_value TEXT, CHECK ((int_value IS NULL) <> (text_value IS NULL)))");
        try {
            select = Prepare("SELECT int_value, text_value FROM prefs WHERE key = ?1");
            upsertInt = Prepare(
                "INSERT INTO prefs(key, int_value, text_value) VALUES (?1, ?2, NULL) "
                "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL");
            upsertText = Prepare(
                "INSERT INTO prefs(key, int_value, text_value) VALUES (?1, NULL, ?2) "
                "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = "
                "excluded.text_value");
            remove = Prepare("DELETE FROM prefs WHERE key = ?1");
        } catch (const PrefsError&) {
            // A valid database whose prefs table has another shape: not ours to change in place.
            throw UnusableDatabase{std::string("unexpected prefs table: ") +
                                   sqlite3_errmsg(db.get())};
        }
        if (access != Access::Write) return;
        // Only once the file is known to be ours: switching the journal rewrites its header.
        const std::string wanted = Platform().journalMode;
        const std::string mode = QueryText(("PRAGMA journal_mode=" + wanted).c_str());
        if (durable && !EqualsIgnoringCase(mode, wanted))
            LogLine("Preferences: ", name, " cannot use a ", wanted, " journal here, using ", mode);
        QueryText("PRAGMA synchronous=FULL");
    }

    [[noreturn]] void Fail(std::string_view action, std::string_view key) const {
        throw PrefsError("preferences store " + Name() + ": cannot " + std::string(action) + " \"" +
                         std::string(key) + "\": " + sqlite3_errmsg(db.get()));
    }

    void BindKey(sqlite3_stmt* s, std::string_view key) const {
        if (sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
            SQLITE_OK)
            Fail("use key", key);
    }

    // Steps the lookup of `key`; true when a row is there to read.
    bool FindRow(std::string_view key) const {
        BindKey(select.get(), key);
        const int rc = sqlite3_step(select.get());
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Fail("read", key);
        return false;
    }

    // Stores one change; throws PrefsError when it cannot.
    void Write(std::string_view key, const Change& change) const {
        sqlite3_stmt* s = !change                ? remove.get()
                          : change->index() == 0 ? upsertInt.get()
                                                 : upsertText.get();
        StatementUse use(s);
        BindKey(s, key);
        int rc = SQLITE_OK;
        if (change && change->index() == 0)
            rc = sqlite3_bind_int64(s, 2, std::get<int>(*change));
        else if (change) {
            const std::string& text = std::get<std::string>(*change);
            rc = sqlite3_bind_text64(s, 2, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK || sqlite3_step(s) != SQLITE_DONE) Fail("write", key);
    }

    // Records a change; outside a batch, stores every change still waiting.
    void Save(std::string_view key, Change change) {
        unsaved.insert_or_assign(std::string(key), std::move(change));
        if (batchStarts.empty()) Flush();
    }

    // Stores every waiting change in one transaction; when that fails they all stay waiting.
    void Flush() {
        if (unsaved.empty() || readOnly) return;
        try {
            Exec("BEGIN IMMEDIATE", "begin a transaction");
            for (const auto& [key, change] : unsaved) {
                Write(key, change);
                if (StepHook()) StepHook()();
            }
            Exec("COMMIT", "commit");
            if (StepHook()) StepHook()();
        } catch (const PrefsError& e) {
            if (!sqlite3_get_autocommit(db.get()))
                sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            // Another program holding the file waited for once is enough: until a write goes
            // through, later changes and the retries in the background do not wait again.
            sqlite3_busy_timeout(db.get(), 0);
            if (!problem.empty()) return;  // said once; said again only after a recovery
            problem = e.what();
            ReportLine("Preferences: progress cannot be saved (", problem,
                       "); the game goes on and tries again with every change");
            if (onProblem) onProblem(problem);
            return;
        }
        unsaved.clear();
        if (!problem.empty()) sqlite3_busy_timeout(db.get(), kBusyMs);
        if (!file.empty() && Platform().afterCommit) Platform().afterCommit();
        if (!problem.empty()) ReportLine("Preferences: ", Name(), " can be written again");
        problem.clear();
    }

    void Exec(const char* sql, std::string_view action) const {
        if (sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw PrefsError("preferences store " + Name() + ": cannot " + std::string(action) +
                             ": " + sqlite3_errmsg(db.get()));
    }

    // A change that waits to be stored, if any.
    const Change* Unsaved(std::string_view key) const {
        const auto it = unsaved.find(key);
        return it == unsaved.end() ? nullptr : &it->second;
    }

    // Opens the file to be written; an unusable one is moved aside for a fresh store.
    void OpenWritable() {
        try {
            Open(true);
        } catch (const UnusableDatabase& bad) {
            Close();
            const fs::path aside = MoveAside(file);
            ReportLine("Preferences: ", file.string(), " is not a usable database (", bad.reason,
                       "); moved it to ", aside.string(), " and started a fresh store");
            movedAside = aside;
            try {
                Open(true);
            } catch (const UnusableDatabase& again) {
                throw PrefsError("cannot start a fresh preferences store " + file.string() + ": " +
                                 again.reason);
            }
        }
    }

    // After `why` kept the store from being opened to be written: reads what is saved (nothing
    // when there is no file yet) and keeps every change in memory. Throws PrefsError (with `why`)
    // when a saved file cannot be read either.
    void OpenReadOnly(const std::string& why) {
        std::error_code ec;
        const bool saved = fs::file_size(file, ec) > 0 && !ec;
        bool opened = false;
        for (const Access access : {Access::Read, Access::ReadImmutable}) {
            if (!saved || opened) break;
            try {
                Open(false, access);
                opened = true;
            } catch (const PrefsError&) {
                Close();
            } catch (const UnusableDatabase&) {
                Close();
            }
        }
        if (saved && !opened) throw PrefsError(why);
        if (!opened) {
            // Nothing saved yet: the run's changes live in a store in memory.
            const fs::path kept = std::exchange(file, fs::path());
            Open(false);
            file = kept;
        }
        readOnly = true;
        problem = why + " (progress is read, not written, for this run)";
        ReportLine("Preferences: ", problem, "; progress made now will not be saved");
    }

    // Rewrites the header with the value it has: a write that changes nothing, to learn at
    // start whether the file can be written at all. As it changes nothing it need not wait for
    // the disk (two syncs before the first frame); the first real change syncs the journal, and
    // the folder entry of a new one, as it would have anyway.
    void ProbeWrite() {
        const std::string version = QueryText("PRAGMA user_version");
        char* error = nullptr;
        const std::string sql = "PRAGMA user_version = " + (version.empty() ? "0" : version);
        QueryText("PRAGMA synchronous=OFF");
        const bool written =
            sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
        QueryText("PRAGMA synchronous=FULL");
        if (written) return;
        problem = "preferences store " + Name() +
                  " cannot be written: " + (error ? error : sqlite3_errmsg(db.get()));
        sqlite3_free(error);
        ReportLine("Preferences: ", problem, "; progress made now will not be saved");
    }
};

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PrefsStore::PrefsStore(const fs::path& dataDir) : impl_(std::make_unique<Impl>()) {
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec))
        throw PrefsError("the data directory " + dataDir.string() + " does not exist");
    impl_->lock = AcquireLock(dataDir);
    impl_->file = dataDir / kFileName;
    for (const auto suffix : {std::string_view(), kCompanions[0], kCompanions[1]})
        if (const std::string why = CheckDataFile(WithSuffix(impl_->file, suffix)); !why.empty())
            throw PrefsError("cannot open the preferences store: " + why);
    try {
        impl_->OpenWritable();
    } catch (const PrefsError& e) {
        // No room for the journal, a file the game may not write...: play on from what is saved.
        impl_->Close();
        impl_->OpenReadOnly(e.what());
        return;
    }
    impl_->ProbeWrite();
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    auto impl = std::make_unique<Impl>();
    try {
        impl->Open(false);
    } catch (const UnusableDatabase& bad) {
        throw PrefsError("cannot open an in-memory preferences store: " + bad.reason);
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
}

PrefsStore::~PrefsStore() = default;

const fs::path& PrefsStore::FilePath() const {
    return impl_->file;
}

const std::string& PrefsStore::SaveProblem() const {
    return impl_->problem;
}

void PrefsStore::OnSaveProblem(std::function<void(const std::string&)> listener) {
    impl_->onProblem = std::move(listener);
}

const fs::path& PrefsStore::MovedAside() const {
    return impl_->movedAside;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    if (const auto* change = impl_->Unsaved(key)) {
        const int* n = *change ? std::get_if<int>(&**change) : nullptr;
        return n ? *n : defaultValue;
    }
    StatementUse use(impl_->select.get());
    if (!impl_->FindRow(key) || sqlite3_column_type(impl_->select.get(), 0) != SQLITE_INTEGER)
        return defaultValue;
    const sqlite3_int64 v = sqlite3_column_int64(impl_->select.get(), 0);
    // Wider than 32 bits was not written by us: as foreign as a value of the other kind.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(v);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (const auto* change = impl_->Unsaved(key)) {
        const std::string* text = *change ? std::get_if<std::string>(&**change) : nullptr;
        return text ? *text : std::string(defaultValue);
    }
    sqlite3_stmt* s = impl_->select.get();
    StatementUse use(s);
    if (!impl_->FindRow(key) || sqlite3_column_type(s, 1) != SQLITE_TEXT)
        return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1)));
}

bool PrefsStore::HasKey(std::string_view key) const {
    if (const auto* change = impl_->Unsaved(key)) return change->has_value();
    StatementUse use(impl_->select.get());
    return impl_->FindRow(key);
}

PrefsStore::Batch::Batch(PrefsStore& store)
    : store_(store), exceptionsAtStart_(std::uncaught_exceptions()) {
    store_.impl_->batchStarts.push_back(store_.impl_->unsaved);
}

PrefsStore::Batch::~Batch() {
    Impl& impl = *store_.impl_;
    // Left by an exception: nothing it held is kept, however far the change had got.
    const bool unwinding = std::uncaught_exceptions() > exceptionsAtStart_;
    if (unwinding) impl.unsaved = std::move(impl.batchStarts.back());
    impl.batchStarts.pop_back();
    if (impl.batchStarts.empty() && !unwinding) impl.Flush();
}

void PrefsStore::RetryUnsaved(double realtime) {
    Impl& impl = *impl_;
    if (impl.unsaved.empty() || !impl.batchStarts.empty() || realtime < impl.nextRetry) return;
    impl.nextRetry = realtime + kRetrySeconds;
    impl.Flush();
}

void PrefsStore::SetInt(std::string_view key, int value) {
    impl_->Save(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    impl_->Save(key, std::string(value));
}

void PrefsStore::DeleteKey(std::string_view key) {
    impl_->Save(key, std::nullopt);
}

}  // namespace eng
