#pragma once
// The persistent preferences store: 32-bit integer and string values under string keys.
//
// Backed by SQLite in `<dataDir>/prefs.sqlite`, one table
//   prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)
// with exactly one of the two values set per row. The journal is WAL (unless the platform asks
// for another, see PrefsPlatform) with synchronous=FULL, and
// every setter returns only after its change is a committed transaction, so a value survives the
// process being killed right after the call. Changes that belong together (a price and what it
// buys) are made inside a Batch: they are committed as one transaction when it ends, so a kill
// keeps all of them or none.
//
// While a store is open it holds an exclusive advisory lock on the data directory itself (and
// writes its process id to `<dataDir>/prefs.lock` for the message); a second game on the same
// data directory is refused with PrefsLockedError instead of sharing the file.
// A file that is not a usable preferences database is renamed to
// `prefs.sqlite.corrupt-YYYYMMDD-HHMMSS` (never overwritten, never deleted), the move is logged,
// and a fresh store is started (MovedAside() names where it went).
//
// A write that fails (a full disk, a read-only file) does not end the game: the change is kept in
// memory, read back from there, and written again with every later change until it is stored;
// the waiting changes are always written together, in one transaction. After another program has
// kept a write waiting once, later writes do not wait for it until one goes through. A store that
// cannot be opened to be written (no room for its journal) is read as saved and every change of
// the run stays in memory. Files are never reached through a symbolic link, and a FIFO, device or
// directory in place of one is left alone (the store is refused with a message naming it).
// The first failure is reported (stderr, and the OnSaveProblem listener), recovery too; only a
// new failure after a recovery is reported again. A store that cannot be written is found when
// it opens (SaveProblem() says why).
//
// Not thread-safe: the game uses it from the main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

// The store could not be opened, read or written (disk full, permissions, I/O error...).
class PrefsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Another process (normally a second running game) holds the data directory.
class PrefsLockedError : public PrefsError {
  public:
    using PrefsError::PrefsError;
};

// What a platform changes about how a store keeps its file: the journal mode asked for when
// it opens, and a hook run after every committed write of a file store. The browser build
// keeps the file on an in-memory file system that it copies to IndexedDB in that hook, and
// uses a rollback journal there (WAL needs shared memory that file system has not got).
struct PrefsPlatform {
    std::string journalMode = "WAL";
    void (*afterCommit)() = nullptr;
};

class PrefsStore {
  public:
    static constexpr std::string_view kFileName = "prefs.sqlite";
    static constexpr std::string_view kLockFileName = "prefs.lock";

    // For the stores opened from now on; the default suits the desktop.
    static void SetPlatform(PrefsPlatform platform);
    // Called after every row a store writes and after every commit (null: nothing): tests that
    // kill the process at each moment of a payment count these steps.
    static void SetStepHook(std::function<void()> hook);

    // Opens (or creates) the store in an existing directory. Throws PrefsLockedError when the
    // directory is in use by another store, PrefsError when it cannot be opened at all.
    explicit PrefsStore(const std::filesystem::path& dataDir);
    // A store that lives in memory only (no file, no lock): for tests of code that writes
    // player state but does not care about persistence.
    static std::unique_ptr<PrefsStore> InMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key that is absent, or holds a value of the other kind, reads as the default.
    int GetInt(std::string_view key, int defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool HasKey(std::string_view key) const;

    // Each setter is one durable transaction (inside a Batch, part of the batch's); a value of the
    // other kind under the key is replaced. A change that cannot be stored is kept in memory and
    // tried again with the next change.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // While one lives, the store's changes wait in memory (reads see them at once); when the
    // outermost one ends they are committed together. Batches nest. A batch left by an exception
    // undoes every change made while it lived (a price is never kept without what it bought).
    class Batch {
      public:
        explicit Batch(PrefsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        PrefsStore& store_;
        int exceptionsAtStart_;
    };

    // Tries again, at most once a second of `realtime`, to store changes still waiting (another
    // program held the file, the disk was full), without waiting for the file: the game calls it
    // every frame, so that they are stored even when nothing else changes.
    void RetryUnsaved(double realtime);

    // The database file; empty for an in-memory store.
    const std::filesystem::path& FilePath() const;

    // Why changes cannot be stored at the moment; empty while saving works.
    const std::string& SaveProblem() const;
    // Called with the reason when saving starts to fail (not for the problem found when opening).
    void OnSaveProblem(std::function<void(const std::string&)> listener);
    // Where an unusable file found when opening was moved; empty when there was none.
    const std::filesystem::path& MovedAside() const;

  private:
    struct Impl;
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
