// The log file: every level goes in, whatever the terminal shows; each run starts a
// new file with the last few runs kept beside it, and no file grows past its cap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/log.h"

namespace {

namespace fs = std::filesystem;

// Writes through the global Log into a directory made for the test, then reads the files back
// whole and searches their text. Each test closes the log before looking at the disk, so that
// everything written is there to be read. The open file and the console level belong to Log and
// not to the fixture, which is why teardown puts them back.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    // Runs even when an ASSERT ends a test early, so the file may still be open here; it is closed
    // before its directory is removed.
    void TearDown() override {
        engine::Log::CloseFile();
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        fs::remove_all(dir);
    }
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("makeover-log-test-" + std::to_string(::getpid()));
    const fs::path file = dir / "makeover.log";
};

TEST_F(LogFile, TakesEveryLevelWhileTheTerminalShowsWarnings) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warn);
    ASSERT_TRUE(engine::Log::OpenFile(file));
    engine::Log::Debug("Test: a debug line");
    engine::Log::Info("Test: an info line");
    engine::Log::Line("6");
    engine::Log::Warn("Test: a warning");
    engine::Log::CloseFile();
    const std::string text = Read(file);
    for (const char* line : {"debug Test: a debug line", "info Test: an info line", "info 6", "warning Test: a warning"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_TRUE(engine::Log::Contains("Test: an info line"));  // expect-log still sees them
}

TEST_F(LogFile, EachRunStartsAFileAndOnlyTheLastFewRunsAreKept) {
    // With three old runs kept, run 6 ends in makeover.log, runs 5, 4 and 3 in .1 to .3, and runs
    // 0 to 2 are gone.
    for (int run = 0; run < 7; ++run) {
        ASSERT_TRUE(engine::Log::OpenFile(file, 1 << 20, 3));
        engine::Log::Info("Test: run {}", run);
        engine::Log::CloseFile();
    }
    EXPECT_NE(Read(file).find("Test: run 6"), std::string::npos);
    EXPECT_EQ(Read(file).find("Test: run 5"), std::string::npos);
    EXPECT_NE(Read(dir / "makeover.1.log").find("Test: run 5"), std::string::npos);
    EXPECT_NE(Read(dir / "makeover.3.log").find("Test: run 3"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "makeover.4.log"));
}

TEST_F(LogFile, NoFileGrowsPastItsCap) {
    constexpr size_t kCap = 4096;
    ASSERT_TRUE(engine::Log::OpenFile(file, kCap, 2));
    // At 30 or more characters a line this is over 60,000 bytes, far beyond three files of 4096,
    // so old files must be dropped along the way.
    for (int i = 0; i < 2000; ++i) engine::Log::Info("Test: line {} of a long session", i);
    engine::Log::CloseFile();
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        ++files;
        EXPECT_LE(entry.file_size(), kCap) << entry.path();
    }
    // The current file and the two kept beside it.
    EXPECT_EQ(files, 3u);
    engine::Log::ClearHistory();
}

}  // namespace
