// The preference store against real files in a private temporary folder: round
// trips, frame commits, damaged or unusable files, failing writes and a writer
// killed in the middle of its commits.
#include "platform/store/pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/prefs.h"

#include <sqlite3.h>

namespace store {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::size_t logLinesWith(std::string_view text) {
    std::size_t n = 0;
    for (const auto& line : engine::Log::History()) n += line.find(text) != std::string::npos;
    return n;
}

// Compares without printing long contents on failure.
void expectSameBytes(const std::string& got, const std::string& want) {
    if (want.size() <= 64) EXPECT_EQ(got, want);
    else EXPECT_TRUE(got == want) << "got " << got.size() << " bytes, want " << want.size();
}

void set(PrefStore& s, const std::string& key, const Value& v) {
    if (const int* i = std::get_if<int>(&v)) s.SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&v)) s.SetFloat(key, *f);
    else s.SetString(key, std::get<std::string>(v));
}

// The value reads back under its own type and as the default under the others.
void expectHolds(const PrefStore& s, const std::string& key, const Value& v) {
    EXPECT_TRUE(s.HasKey(key));
    if (const int* i = std::get_if<int>(&v)) EXPECT_EQ(s.GetInt(key, *i ^ 1), *i);
    else EXPECT_EQ(s.GetInt(key, -7), -7);
    if (const float* f = std::get_if<float>(&v)) {
        if (std::isnan(*f)) EXPECT_TRUE(std::isnan(s.GetFloat(key, 1.0f)));
        else EXPECT_EQ(s.GetFloat(key, *f + 1.0f), *f);
    } else {
        EXPECT_EQ(s.GetFloat(key, -7.5f), -7.5f);
    }
    if (const auto* str = std::get_if<std::string>(&v))
        expectSameBytes(s.GetString(key, "x" + *str), *str);
    else EXPECT_EQ(s.GetString(key, "fallback"), "fallback");
}

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pref_store_test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        data_ = root_ / "data";  // not created: Open makes it
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
    fs::path data_;
};

TEST_F(PrefStoreTest, ValuesRoundTripThroughMemoryAndDisk) {
    const std::vector<std::pair<std::string, Value>> cases = {
        {"zero", 0},
        {"int_min", std::numeric_limits<int>::min()},
        {"int_max", std::numeric_limits<int>::max()},
        {"half", 0.5f},
        {"whole_float", 3.0f},  // must stay a float, not come back as an int
        {"float_max", std::numeric_limits<float>::max()},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"minus_inf", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"", std::string("the empty key")},
        {"empty_string", std::string()},
        {"unicode", std::string("Mia \xc3\xa9t\xc3\xa9 \xe2\x9c\x93 \xe6\x97\xa5\xe6\x9c\xac")},
        {"nul_inside", std::string("a\0b", 3)},
        {"long", std::string(200000, 'x')},
        {"key with 'quotes' and \"more\"", 1},
        {"retyped", std::string("was an int")},
    };
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(data_));
        EXPECT_TRUE(s.persistent());
        s.SetInt("retyped", 5);
        s.Commit();
        for (const auto& [key, v] : cases) set(s, key, v);
        for (const auto& [key, v] : cases) {
            SCOPED_TRACE("in memory: " + key.substr(0, 40));
            expectHolds(s, key, v);
        }
        s.Commit();
        EXPECT_EQ(s.pendingCount(), 0u);
    }
    PrefStore reopened;
    ASSERT_TRUE(reopened.Open(data_));
    for (const auto& [key, v] : cases) {
        SCOPED_TRACE("reopened: " + key.substr(0, 40));
        expectHolds(reopened, key, v);
    }
}

TEST_F(PrefStoreTest, MissingKeysReadAsDefaults) {
    PrefStore s;  // never opened: memory only
    s.SetInt("gone", 4);
    s.DeleteKey("gone");
    for (const char* key : {"never_set", "gone"}) {
        EXPECT_FALSE(s.HasKey(key));
        EXPECT_EQ(s.GetInt(key), 0);
        EXPECT_EQ(s.GetInt(key, 42), 42);
        EXPECT_EQ(s.GetFloat(key, 2.5f), 2.5f);
        EXPECT_EQ(s.GetString(key), "");
        EXPECT_EQ(s.GetString(key, "def"), "def");
    }
}

TEST_F(PrefStoreTest, DeletesSurviveReopen) {
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(data_));
        for (const char* key : {"a", "b", "c"}) s.SetInt(key, 1);
        s.Commit();
        s.DeleteKey("a");
        s.Commit();
    }
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(data_));
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_TRUE(s.HasKey("b"));
        // In one frame: a write wiped by DeleteAll, then a write after it.
        s.SetInt("d", 1);
        s.DeleteAll();
        s.SetInt("e", 2);
    }
    PrefStore s;
    ASSERT_TRUE(s.Open(data_));
    for (const char* key : {"a", "b", "c", "d"}) EXPECT_FALSE(s.HasKey(key)) << key;
    EXPECT_EQ(s.GetInt("e"), 2);
}

TEST_F(PrefStoreTest, CommitsOnlyOnFramesThatChangedSomething) {
    struct Frame {
        const char* what;
        void (*write)(PrefStore&);
        std::uint64_t commits;
    };
    const Frame frames[] = {
        {"idle", [](PrefStore&) {}, 0},
        {"one write", [](PrefStore& s) { s.SetInt("coins", 1); }, 1},
        {"idle again", [](PrefStore&) {}, 0},
        {"same value again", [](PrefStore& s) { s.SetInt("coins", 1); }, 0},
        {"same NaN again",
         [](PrefStore& s) { s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()); }, 1},
        {"same NaN again", [](PrefStore& s) { s.SetFloat("nan", std::nanf("")); }, 0},
        {"three writes, one transaction",
         [](PrefStore& s) {
             s.SetInt("coins", 2);
             s.SetFloat("volume", 0.8f);
             s.SetString("name", "Mia");
         },
         1},
        {"delete a missing key", [](PrefStore& s) { s.DeleteKey("missing"); }, 0},
        {"delete a key", [](PrefStore& s) { s.DeleteKey("coins"); }, 1},
    };
    PrefStore s;
    ASSERT_TRUE(s.Open(data_));
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.what);
        const auto before = s.commitsWritten();
        frame.write(s);
        s.Commit();
        EXPECT_EQ(s.commitsWritten() - before, frame.commits);
        EXPECT_EQ(s.pendingCount(), 0u);
    }
    s.Close();
    ASSERT_TRUE(s.Open(data_));
    EXPECT_FALSE(s.HasKey("coins"));
    EXPECT_EQ(s.GetString("name"), "Mia");
}

TEST_F(PrefStoreTest, ChangesMadeBeforeOpenWinOverStoredValues) {
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(data_));
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.SetInt("c", 3);
    }
    PrefStore s;
    s.SetInt("a", 10);
    s.DeleteKey("b");
    ASSERT_TRUE(s.Open(data_));
    EXPECT_EQ(s.GetInt("a"), 10);
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.GetInt("c"), 3);
    s.Close();
    ASSERT_TRUE(s.Open(data_));
    EXPECT_EQ(s.GetInt("a"), 10);
    EXPECT_FALSE(s.HasKey("b"));
}

TEST_F(PrefStoreTest, DamagedFileRunsInMemoryAndIsLeftUntouched) {
    // Makes a real store file with some values, for the cases that damage one.
    auto realStore = [this] {
        PrefStore s;
        EXPECT_TRUE(s.Open(data_));
        for (int i = 0; i < 200; ++i) s.SetString("key" + std::to_string(i), std::string(40, 'v'));
        s.Close();
        // The kept WAL would repair a damaged main file; these cases are about
        // damage it cannot mend.
        fs::remove(data_ / "prefs.sqlite-wal");
        return readFile(data_ / "prefs.sqlite");
    };
    struct Case {
        const char* what;
        std::string (*damage)(std::string file);
    };
    const Case cases[] = {
        {"garbage", [](std::string) { return std::string(8192, '\x5a'); }},
        {"garbage after a valid header",
         [](std::string) {
             return std::string("SQLite format 3", 16) + std::string(8176, '\x01');
         }},
        {"table pages smashed",
         [](std::string f) { return f.replace(4096, 4096, std::string(4096, '\xab')); }},
        {"truncated", [](std::string f) { return f.substr(0, 4096); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data_);
        const std::string bytes = c.damage(realStore());
        writeFile(data_ / "prefs.sqlite", bytes);
        const auto lines = logLinesWith("Prefs: cannot use");

        PrefStore s;
        EXPECT_FALSE(s.Open(data_));
        EXPECT_FALSE(s.persistent());
        EXPECT_EQ(logLinesWith("Prefs: cannot use"), lines + 1);
        s.SetInt("coins", 7);
        s.Commit();
        EXPECT_EQ(s.GetInt("coins"), 7);
        s.Close();
        expectSameBytes(readFile(data_ / "prefs.sqlite"), bytes);
    }
}

// A store file of another program (a prefs table with other columns) is refused
// before anything is written: no switch to WAL, no bumped change counter, no -wal
// file left beside it.
TEST_F(PrefStoreTest, AFileWithAnotherSchemaIsLeftExactlyAsItWas) {
    fs::create_directories(data_);
    const fs::path file = data_ / "prefs.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('a', 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string bytes = readFile(file);
    const auto lines = logLinesWith("prefs table has other columns (name,score)");
    PrefStore s;
    EXPECT_FALSE(s.Open(data_));
    EXPECT_EQ(logLinesWith("prefs table has other columns (name,score)"), lines + 1);
    s.SetInt("coins", 7);
    s.Commit();
    s.Close();
    expectSameBytes(readFile(file), bytes);
    EXPECT_FALSE(fs::exists(data_ / "prefs.sqlite-wal"));
}

// A new store is made under a temporary name and renamed into place: a leftover of an
// interrupted attempt is replaced, and the store is in WAL mode from its first start.
TEST_F(PrefStoreTest, ANewStoreIsMadeWholeEvenOverAnInterruptedAttempt) {
    fs::create_directories(data_);
    writeFile(data_ / "prefs.sqlite.new", std::string(3000, '\x5a'));
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(data_));
        EXPECT_TRUE(s.persistent());
        s.SetInt("coins", 3);
        s.Commit();
    }
    EXPECT_FALSE(fs::exists(data_ / "prefs.sqlite.new"));
    const std::string header = readFile(data_ / "prefs.sqlite").substr(0, 20);
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header[18], 2);  // the file format of WAL mode, read and write
    EXPECT_EQ(header[19], 2);
    PrefStore reopened;
    ASSERT_TRUE(reopened.Open(data_));
    EXPECT_EQ(reopened.GetInt("coins"), 3);
}

// A new store's file is synced and opened on a thread: what is set, deleted and read
// before it is ready is held in memory and lands whole at the first commit or close.
TEST_F(PrefStoreTest, ANewStoreTakesChangesBeforeItsFileIsReady) {
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(data_));
        s.SetInt("coins", 3);
        s.SetString("name", "Mia");
        s.SetFloat("volume", 0.5f);
        s.DeleteKey("name");
        EXPECT_EQ(s.GetInt("coins"), 3);
        EXPECT_FALSE(s.HasKey("name"));
    }  // closed without a commit of its own
    PrefStore reopened;
    ASSERT_TRUE(reopened.Open(data_));
    EXPECT_EQ(reopened.GetInt("coins"), 3);
    EXPECT_FLOAT_EQ(reopened.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(reopened.HasKey("name"));
    EXPECT_FALSE(fs::exists(data_ / "prefs.sqlite.new"));
}

TEST_F(PrefStoreTest, UnusableFolderRunsInMemory) {
    writeFile(root_ / "a_file", "not a folder");
    fs::create_directories(root_ / "odd" / "prefs.sqlite");
    const fs::path folders[] = {
        root_ / "a_file" / "data",  // the parent is a regular file
        root_ / "a_file",           // the data folder itself is a regular file
        root_ / "odd",              // the database path is a folder
    };
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.string());
        PrefStore s;
        EXPECT_FALSE(s.Open(folder));
        EXPECT_FALSE(s.persistent());
        s.SetString("name", "Mia");
        s.Commit();
        EXPECT_EQ(s.GetString("name"), "Mia");
    }
    EXPECT_EQ(readFile(root_ / "a_file"), "not a folder");
}

TEST_F(PrefStoreTest, SecondStoreOnAnOpenFolderRunsInMemory) {
    PrefStore owner;
    ASSERT_TRUE(owner.Open(data_));
    owner.SetInt("coins", 5);
    owner.Commit();

    PrefStore second;
    EXPECT_FALSE(second.Open(data_));
    second.SetInt("coins", 99);
    second.Commit();
    second.Close();

    owner.SetInt("stars", 1);
    owner.Commit();
    EXPECT_EQ(owner.commitsWritten(), 2u);
    owner.Close();
    PrefStore reopened;
    ASSERT_TRUE(reopened.Open(data_));
    EXPECT_EQ(reopened.GetInt("coins"), 5);
    EXPECT_EQ(reopened.GetInt("stars"), 1);
}

// Lowers the largest file this process may write, so writes past it fail the way a
// full disk does; restored on scope exit.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit low = old_;
        low.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_{};
};

TEST_F(PrefStoreTest, FailedCommitKeepsChangesQueuedAndRetries) {
    const std::string big(1 << 20, 's');
    PrefStore s;
    ASSERT_TRUE(s.Open(data_));
    s.SetInt("coins", 1);
    s.Commit();
    const auto written = s.commitsWritten();
    const auto lines = logLinesWith("Prefs: commit to");
    {
        FileSizeLimit limit(256 * 1024);
        s.SetString("save", big);
        s.SetInt("coins", 2);
        for (int frame = 0; frame < 3; ++frame) s.Commit();
        EXPECT_EQ(s.commitsWritten(), written);
        EXPECT_EQ(s.pendingCount(), 2u);
        EXPECT_TRUE(s.persistent());
        EXPECT_EQ(s.GetInt("coins"), 2);
        expectSameBytes(s.GetString("save"), big);
        EXPECT_EQ(logLinesWith("Prefs: commit to"), lines + 1);  // one line for the run
    }
    s.Commit();
    EXPECT_EQ(s.commitsWritten(), written + 1);
    EXPECT_EQ(s.pendingCount(), 0u);
    s.Close();

    PrefStore reopened;
    ASSERT_TRUE(reopened.Open(data_));
    EXPECT_EQ(reopened.GetInt("coins"), 2);
    expectSameBytes(reopened.GetString("save"), big);
}

// The child of the crash test: commits one frame after another and reports each
// committed frame's counter on `out`, until it is killed.
[[noreturn]] void writeFramesForever(const fs::path& data, int out, bool synced) {
    PrefStore s;
    s.SetSyncWrites(synced);
    if (!s.Open(data)) _exit(2);
    for (int i = s.GetInt("last", -1) + 1;; ++i) {
        s.SetInt("k" + std::to_string(i), i);
        s.SetInt("last", i);
        s.SetFloat("last_f", static_cast<float>(i));
        s.SetString("last_s", std::to_string(i));
        s.Commit();
        if (s.pendingCount() != 0) _exit(3);
        if (write(out, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
}

bool readCounter(int fd, int& value) {
    char* p = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, p + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Synced or not (a headless run's store), a killed game keeps every frame it committed.
TEST_F(PrefStoreTest, WriterKilledMidCommitLosesOnlyTheFrameInProgress) {
    for (bool synced : {true, false}) {
        const fs::path data = data_ / (synced ? "synced" : "unsynced");
        int before = -1;  // last frame known to be stored
        for (int reads : {1, 5, 40}) {
            SCOPED_TRACE(std::string(synced ? "synced" : "unsynced") + ", killed after " + std::to_string(reads) +
                         " reported frames");
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(fds[0]);
                writeFramesForever(data, fds[1], synced);
            }
            close(fds[1]);
            int reported = -1;
            bool readAll = true;
            for (int n = 0; n < reads && readAll; ++n) readAll = readCounter(fds[0], reported);
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            close(fds[0]);
            ASSERT_TRUE(readAll) << "writer stopped early, status " << status;
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
            EXPECT_GT(reported, before);

            PrefStore s;
            ASSERT_TRUE(s.Open(data));
            const int last = s.GetInt("last", -1);
            EXPECT_GE(last, reported);
            // The last frame is whole, every earlier one is there, nothing later is.
            EXPECT_EQ(s.GetFloat("last_f"), static_cast<float>(last));
            EXPECT_EQ(s.GetString("last_s"), std::to_string(last));
            for (int i = 0; i <= last; ++i) ASSERT_EQ(s.GetInt("k" + std::to_string(i), -1), i);
            EXPECT_FALSE(s.HasKey("k" + std::to_string(last + 1)));
            before = last;
        }
    }
}

TEST_F(PrefStoreTest, PrefsForwardToTheCurrentStoreOrToMemory) {
    Prefs::Use(nullptr);
    Prefs::SetInt("fallback", 3);
    Prefs::Save();
    EXPECT_EQ(Prefs::GetInt("fallback"), 3);
    EXPECT_FALSE(Prefs::Current().persistent());
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(data_));
        Prefs::Use(&s);
        EXPECT_EQ(&Prefs::Current(), &s);
        EXPECT_FALSE(Prefs::HasKey("fallback"));
        Prefs::SetString("name", "Mia");
        Prefs::SetFloat("volume", 0.25f);
        Prefs::SetInt("coins", 9);
        EXPECT_EQ(s.GetString("name"), "Mia");
        Prefs::Save();
        EXPECT_EQ(s.pendingCount(), 0u);
        Prefs::DeleteKey("coins");
        EXPECT_FALSE(s.HasKey("coins"));
        EXPECT_EQ(Prefs::GetFloat("volume"), 0.25f);
        EXPECT_EQ(Prefs::GetString("name"), "Mia");
        Prefs::DeleteAll();
        EXPECT_FALSE(s.HasKey("name"));
    }
    // The destroyed store stopped being current; the in-memory one answers again.
    EXPECT_EQ(Prefs::GetInt("fallback"), 3);
    Prefs::DeleteAll();
}

}  // namespace
}  // namespace store
