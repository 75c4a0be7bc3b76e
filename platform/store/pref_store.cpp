#include "platform/store/pref_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/engine/log.h"
#include "platform/store/prefs.h"

namespace store {
namespace {

// The kind column says which type a row holds, so a float that happens to be whole
// is not read back as an int.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// The store holds its file exclusively, so a commit waits on nobody; the short
// wait only keeps a frame from stalling if something else grabbed the file. A
// busy commit is retried at the next frame anyway.
constexpr int kCommitBusyMs = 20;
constexpr int kOpenBusyMs = 100;

// Pages the WAL grows to before a checkpoint folds it into the database (see
// setUpFile): about half a megabyte, reused from the start after each checkpoint.
constexpr int kWalCheckpointPages = 128;

// Runs one statement to the end; `firstText` receives the first column of the first
// row when asked (the answer of a pragma).
int execSql(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstText) {
            const auto* text = sqlite3_column_text(stmt, 0);
            *firstText = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// A new, empty store: made whole under a temporary name without syncing (makeNewStore),
// synced once and renamed into place (settleNewStore). SQLite making the file and
// switching it to WAL in place syncs half a dozen times, the longest wait of a very
// first start. An interrupted attempt leaves only the temporary file, which the next
// one replaces; a rename lost to a crash leaves no store, which the next start makes
// again. Without `sync` the file is renamed unsynced. Why not, or empty.
std::filesystem::path newStoreName(const std::filesystem::path& file) { return file.string() + ".new"; }

std::string makeNewStore(const std::filesystem::path& file) {
    const std::filesystem::path temp = newStoreName(file);
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    std::string answer;
    if (rc == SQLITE_OK) rc = execSql(db, "PRAGMA synchronous=OFF");
    if (rc == SQLITE_OK) rc = execSql(db, "PRAGMA journal_mode=WAL", &answer);
    if (rc == SQLITE_OK) rc = execSql(db, kCreateTable);
    std::string why = rc == SQLITE_OK ? "" : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);  // the WAL is folded into the file and removed
    if (!why.empty()) std::filesystem::remove(temp, ec);
    return why;
}

std::string settleNewStore(const std::filesystem::path& file, bool sync) {
    const std::filesystem::path temp = newStoreName(file);
    std::string why;
    if (sync) {
        const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fdatasync(fd) != 0) why = std::strerror(errno);
        if (fd >= 0) ::close(fd);
    }
    if (why.empty() && std::rename(temp.c_str(), file.c_str()) != 0) why = std::strerror(errno);
    std::error_code ec;
    if (!why.empty()) std::filesystem::remove(temp, ec);
    return why;
}

std::string createStore(const std::filesystem::path& file, bool sync) {
    std::string why = makeNewStore(file);
    return why.empty() ? settleNewStore(file, sync) : why;
}

bool sameValue(int a, int b) { return a == b; }
// Bitwise, so a NaN set again is recognised as unchanged.
bool sameValue(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
bool sameValue(const std::string& a, std::string_view b) { return a == b; }

}  // namespace

PrefStore::~PrefStore() {
    Close();
    Prefs::Forget(this);
}

bool PrefStore::Open(const std::filesystem::path& dataDir) {
    Close();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (!ec) {
        std::error_code probe;
        if (!std::filesystem::is_directory(dataDir, probe))
            ec = probe ? probe : std::make_error_code(std::errc::not_a_directory);
    }
    if (ec) {
        engine::Log::Error(
            "Prefs: cannot create the data folder {} ({}); preferences are kept in memory "
            "only for this session",
            dataDir.string(), ec.message());
        return false;
    }
    return openFile(dataDir / "prefs.sqlite");
}

namespace {
// The column names of the prefs table, comma-separated, or empty when there is none.
std::string prefsColumns(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    std::string columns;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs')", -1, &stmt, nullptr) != SQLITE_OK)
        return "?";
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!columns.empty()) columns += ',';
        columns += name ? name : "";
    }
    sqlite3_finalize(stmt);
    return columns;
}
}  // namespace

// Opens file_ into db_ and reads it; returns why it cannot be used, empty when fine.
std::string PrefStore::setUpFile(KeyMap<Value>& loaded) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec) && !ec)
        if (std::string why = createStore(file_, syncWrites_); !why.empty()) return why;
    // NOMUTEX: the store is used from the main thread only.
    int rc = sqlite3_open_v2(file_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) return "the file cannot be written";
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyMs);

    // The store owns the file for the session: everything is cached in memory, so
    // a second writer (another copy of the game) would be overwritten unseen. The
    // exclusive lock makes that copy fail to open instead, and it spares the
    // shared-memory index and its locks on every commit.
    if ((rc = execSql(db_, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK)
        return sqlite3_errmsg(db_);
    // Checked before anything writes, so a damaged file is found while it is still
    // exactly as the player left it.
    std::string answer;
    if ((rc = execSql(db_, "PRAGMA quick_check", &answer)) != SQLITE_OK)
        return (rc & 0xff) == SQLITE_BUSY
                   ? std::string(sqlite3_errmsg(db_)) + ": is another copy of the game running?"
                   : sqlite3_errmsg(db_);
    if (answer != "ok") return "the database is damaged";
    // The layout too, before the first write (switching to WAL writes the header):
    // a file whose prefs table is not ours is left exactly as it was.
    if (std::string layout = prefsColumns(db_); !layout.empty() && layout != "key,kind,value")
        return "its prefs table has other columns (" + layout + ")";

    if ((rc = execSql(db_, "PRAGMA journal_mode=WAL", &answer)) != SQLITE_OK)
        return sqlite3_errmsg(db_);
    if (answer != "wal")
        engine::Log::Warn("Prefs: WAL journal unavailable, using '{}' instead", answer);
    // A commit costs about one fdatasync when it overwrites WAL space written
    // before, and nearly twice that when it makes the file longer (the new size
    // must be synced too). So the WAL is kept small and reused: checkpointed every
    // kWalCheckpointPages and kept across sessions instead of being deleted on
    // close. (No journal_size_limit: with one, SQLite empties a kept WAL on close.)
    int keepWal = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keepWal);
    const std::string pragmas =
        fmt::format("PRAGMA wal_autocheckpoint={}", kWalCheckpointPages);
    if ((rc = execSql(db_, pragmas.c_str())) != SQLITE_OK ||
        (rc = execSql(db_, syncWrites_ ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF")) != SQLITE_OK ||
        (rc = execSql(db_, kCreateTable)) != SQLITE_OK)
        return sqlite3_errmsg(db_);

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
    };
    for (const auto& [stmt, sql] : statements)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(db_);
    if (!loadRows(loaded)) return sqlite3_errmsg(db_);
    return {};
}

bool PrefStore::openFile(const std::filesystem::path& file) {
    file_ = file;
    KeyMap<Value> loaded;
    std::string reason;
    std::error_code ec;
    const bool fresh = syncWrites_ && !std::filesystem::exists(file_, ec) && !ec;
    // A new store is made here (quick, unsynced) and synced, renamed and opened on a
    // thread: memory holds what is set meanwhile, and the first commit (or a close)
    // waits for the file. The sync is the longest wait of a very first start.
    if (fresh && (reason = makeNewStore(file_)).empty())
        making_ = std::thread([this] {
            KeyMap<Value> none;  // a new store holds nothing
            madeWhy_ = settleNewStore(file_, true);
            if (madeWhy_.empty()) madeWhy_ = setUpFile(none);
        });
    else if (!fresh)
        reason = setUpFile(loaded);
    if (!reason.empty()) {
        closeFile();
        engine::Log::Error(
            "Prefs: cannot use {} ({}); preferences are kept in memory only for this "
            "session and the file is left untouched",
            file.string(), reason);
        return false;
    }
    // Memory becomes what is stored plus whatever is still queued from before.
    KeyMap<Value> merged = clearAll_ ? KeyMap<Value>{} : std::move(loaded);
    for (const auto& key : dirty_) {
        auto mine = values_.find(key);
        if (mine != values_.end())
            merged.insert_or_assign(key, mine->second);
        else
            merged.erase(key);
    }
    values_ = std::move(merged);
    return true;
}

bool PrefStore::loadRows(KeyMap<Value>& into) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return false;
    int rc;
    std::size_t skipped = 0;
    std::string firstSkipped;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const int type = sqlite3_column_type(stmt, 2);
        switch (sqlite3_column_int(stmt, 1)) {
            case kInt:
                if (type == SQLITE_INTEGER) {
                    const sqlite3_int64 n = sqlite3_column_int64(stmt, 2);
                    if (n >= std::numeric_limits<int>::min() &&
                        n <= std::numeric_limits<int>::max()) {
                        into.insert_or_assign(std::move(key), Value(static_cast<int>(n)));
                        continue;
                    }
                }
                break;
            case kFloat:
                // SQLite keeps no NaN: it stores NULL, which reads back as NaN here.
                if (type == SQLITE_NULL) {
                    into.insert_or_assign(std::move(key),
                                          Value(std::numeric_limits<float>::quiet_NaN()));
                    continue;
                }
                if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                    into.insert_or_assign(
                        std::move(key), Value(static_cast<float>(sqlite3_column_double(stmt, 2))));
                    continue;
                }
                break;
            case kString:
                if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                    const auto* v = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
                    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2));
                    into.insert_or_assign(std::move(key),
                                          Value(std::string(v ? v : "", v ? size : 0)));
                    continue;
                }
                break;
            default: break;
        }
        if (skipped++ == 0) firstSkipped = key;
    }
    sqlite3_finalize(stmt);
    if (skipped > 0)
        engine::Log::Warn("Prefs: skipped {} stored keys with unreadable values (first: '{}')",
                          skipped, firstSkipped);
    return rc == SQLITE_DONE;
}

// A new store being made (see openFile): waits for it; when it could not be made, the
// values stay in memory only.
void PrefStore::awaitFile() {
    if (!making_.joinable()) return;
    making_.join();
    if (madeWhy_.empty()) return;
    closeFile();
    engine::Log::Error(
        "Prefs: cannot use {} ({}); preferences are kept in memory only for this "
        "session and the file is left untouched",
        file_.string(), madeWhy_);
}

// The thread making a new file sets db_: it is read only once that thread is joined.
bool PrefStore::persistent() const { return making_.joinable() || db_ != nullptr; }

void PrefStore::Close() {
    awaitFile();
    if (!db_) return;
    Commit();
    if (pendingCount() > 0)
        engine::Log::Warn("Prefs: closing {} with {} changes not saved", file_.string(),
                          pendingCount());
    closeFile();
}

void PrefStore::closeFile() {
    for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

int PrefStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(def);
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

template <typename T, typename In>
void PrefStore::set(std::string_view key, In&& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), Value(std::in_place_type<T>, std::forward<In>(value)));
    } else if (auto* held = std::get_if<T>(&it->second)) {
        if (sameValue(*held, value)) return;
        *held = std::forward<In>(value);
    } else {
        it->second.template emplace<T>(std::forward<In>(value));
    }
    markDirty(key);
}

void PrefStore::SetInt(std::string_view key, int value) { set<int>(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { set<float>(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) {
    set<std::string>(key, value);
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        markDirty(key);
    } else if (!persistent()) {
        // Not in memory, but a later Open may load it: remember to delete it then.
        markDirty(key);
    }
}

void PrefStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

void PrefStore::markDirty(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PrefStore::Commit() {
    if (!making_.joinable() && (!db_ || (dirty_.empty() && !clearAll_))) return;
    awaitFile();
    if (!db_ || (dirty_.empty() && !clearAll_)) return;
    if (writeQueued()) {
        if (failedCommits_ > 0)
            engine::Log::Info("Prefs: commit succeeded after {} failed attempts", failedCommits_);
        failedCommits_ = 0;
        dirty_.clear();
        clearAll_ = false;
        ++commits_;
    }
}

bool PrefStore::writeQueued() {
    auto run = [](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    };
    bool ok = run(begin_);
    if (ok && clearAll_) ok = run(eraseAll_);
    for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
        sqlite3_stmt* stmt = erase_;
        auto it = values_.find(*key);
        if (it != values_.end()) {
            stmt = upsert_;
            if (const int* i = std::get_if<int>(&it->second)) {
                sqlite3_bind_int(stmt, 2, kInt);
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&it->second)) {
                sqlite3_bind_int(stmt, 2, kFloat);
                if (std::isnan(*f))
                    sqlite3_bind_null(stmt, 3);
                else
                    sqlite3_bind_double(stmt, 3, *f);
            } else {
                const auto& s = std::get<std::string>(it->second);
                sqlite3_bind_int(stmt, 2, kString);
                sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        sqlite3_bind_text64(stmt, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
        ok = run(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (ok) ok = run(commit_);
    if (ok) return true;

    if (failedCommits_++ == 0)
        engine::Log::Error(
            "Prefs: commit to {} failed ({}); {} changes stay queued and are retried at the "
            "next commit",
            file_.string(), sqlite3_errmsg(db_), pendingCount());
    // A failed statement or COMMIT can leave the transaction open; close it so the
    // next attempt starts clean.
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
    return false;
}

}  // namespace store
