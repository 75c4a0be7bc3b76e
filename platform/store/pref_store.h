// The preference store: typed values (32-bit int, float, string) by key, held in
// memory and written to SQLite at the end of each frame.
//
// How it behaves
// - Reads come from memory: one hash lookup, no allocation for a string_view key.
// - A key holds one typed value. Reading it as another type returns the default;
//   HasKey is true whatever the type. Setting a key with another type replaces it.
// - Writes are visible to reads at once and queued. Commit() writes every queued
//   change in one transaction, so a crash loses at most the changes since the last
//   commit and never leaves half a frame on disk. Commit() with nothing queued is a
//   cheap no-op; setting a key to the value it already holds queues nothing.
// - Storage is `dataDir/prefs.sqlite` in WAL mode with synchronous=FULL: a commit
//   that returned is on disk. With SetSyncWrites(false) (headless runs: tests and
//   scripts, whose folders outlive no power cut) nothing is synced: a commit is in
//   the system's file cache, safe from a crash of the game but not of the machine,
//   and costs no wait on the disk. The open store holds the file exclusively (its
//   memory copy is the truth, so nobody may write behind it): a second store or a
//   second copy of the game on the same folder fails to open and runs in memory.
//   The WAL (`prefs.sqlite-wal`, about half a megabyte) is kept between sessions
//   so commits reuse its space instead of growing a file; the two files belong
//   together and are copied, moved or deleted as a pair.
// - A failing commit (disk full, I/O error) logs one line for the whole run of
//   failures, keeps the changes queued and retries at the next commit. Memory
//   stays correct meanwhile.
// - When Open fails (the folder cannot be created, the file is not a database or is
//   damaged, it cannot be written) it logs one line and returns false; the store
//   then runs in memory only (persistent() is false) and the game keeps going.
//   A file that fails to open is left exactly as it is: it is not deleted, not
//   overwritten and not renamed. Renaming it aside would separate it from its
//   -wal companion (which may hold the newest values) and, when the failure is
//   passing (another copy of the game holding the lock, a flaky disk), would make
//   the next launch start from an empty store. Left in place, the player's data
//   stays where it was for recovery, and this session simply is not saved.
// - Changes made before Open (or while in memory only) stay queued; a later
//   successful Open keeps them over the stored values and writes them at the next
//   commit.
// - Values are never logged (a key may hold a secret); key names appear only in
//   the warning about an unreadable row.
//
// Use from the main thread only. Not copyable or movable: Prefs may point at it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class PrefStore {
public:
    PrefStore() = default;
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Creates `dataDir` if needed and opens (or creates) `dataDir/prefs.sqlite`,
    // loading every stored value. An open store is closed first. False (one log
    // line, in memory only) when the folder or the file cannot be used. A new file
    // (with synced writes) is synced, renamed and opened on a thread: the first
    // commit or Close waits for it, and a failure there is the same line then.
    bool Open(const std::filesystem::path& dataDir);
    // Whether commits (and a new store) wait until they are on disk; true unless set.
    // Takes effect at the next Open.
    void SetSyncWrites(bool on) { syncWrites_ = on; }
    // Commits, then closes the file. Values stay readable in memory; whatever a
    // failing last commit could not write stays queued.
    void Close();
    // Whether the values go to a file (a new one may still be being made: see Open).
    bool persistent() const;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the queued changes in one transaction; called at the end of each frame.
    void Commit();

    // Queued changes not yet on disk (keys to write or delete, plus a pending
    // DeleteAll). Zero after a successful commit.
    std::size_t pendingCount() const { return dirty_.size() + (clearAll_ ? 1 : 0); }
    // Transactions written since construction; a failed commit does not count.
    std::uint64_t commitsWritten() const { return commits_; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Value = std::variant<int, float, std::string>;
    template <typename V>
    using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    template <typename T, typename In>
    void set(std::string_view key, In&& value);
    void markDirty(std::string_view key);
    bool openFile(const std::filesystem::path& file);
    std::string setUpFile(KeyMap<Value>& loaded);
    bool loadRows(KeyMap<Value>& into);
    bool writeQueued();
    void closeFile();
    void awaitFile();

    KeyMap<Value> values_;
    KeySet dirty_;          // keys whose memory value (or absence) is not on disk yet
    bool clearAll_ = false;  // a DeleteAll not on disk yet; applied before dirty_
    std::uint64_t commits_ = 0;
    std::uint64_t failedCommits_ = 0;  // consecutive failures, for one line per run
    bool syncWrites_ = true;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::thread making_;   // a new file being synced, renamed and opened (see Open)
    std::string madeWhy_;  // why it could not be, once joined
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
};

}  // namespace store
