/*
 * Sends each log line to stderr, to an optional rotating file and to a history in memory.
 * Log::Write stamps the line with local time, offers it to the console and the file under the lock
 * in Sinks, then appends the bare text to the history under a lock of its own. The console level
 * filters stderr only; the file and the history take lines of every level. OpenFile and CloseFile
 * switch the file under the same lock that Write holds.
 */
#include "platform/engine/log.h"

#include <fmt/chrono.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

// Bounded so a long session cannot grow memory without end; old lines drop first.
constexpr size_t kHistoryCap = 200000;

// A static inside a function is built on first use, so logging also works while other files'
// globals are still being constructed.
std::vector<std::string>& history() {
    static std::vector<std::string> lines;
    return lines;
}
// Lines may come from several threads at once (the store opens beside the window).
std::mutex& historyLock() {
    static std::mutex m;
    return m;
}

const char* NameOf(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

// The level's colour on a terminal that shows colour.
const char* ColourOf(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "\033[36m";
        case LogLevel::Info: return "\033[32m";
        case LogLevel::Warn: return "\033[33m\033[1m";
        case LogLevel::Error: return "\033[31m\033[1m";
    }
    return "";
}

// Tests stderr, since that is where the console lines go. An unset or empty TERM, or "dumb", also
// means no colour codes.
bool ColourTerminal() {
    if (!::isatty(STDERR_FILENO)) return false;
    const char* term = std::getenv("TERM");
    return term && *term && std::string_view(term) != "dumb";
}

// The log file: a new one each run (the older ones shift down: makeover.1.log, ...),
// and a new one whenever the current one would pass its cap.
struct LogFile {
    std::filesystem::path path;
    size_t maxBytes = 0, keptFiles = 0, written = 0;
    std::FILE* out = nullptr;

    // path.N.ext (N = 0: the path itself).
    std::filesystem::path Numbered(size_t n) const {
        // For logs/game.log, 1 gives logs/game.1.log: the number goes before the extension, and
        // the directory is kept.
        if (n == 0) return path;
        std::filesystem::path p = path;
        return p.replace_filename(fmt::format("{}.{}{}", path.stem().string(), n, path.extension().string()));
    }
    bool Rotate(std::string& why) {
        if (out) std::fclose(out), out = nullptr;
        std::error_code ec;
        // Works from the oldest down, so each name is vacated before the next file moves into it.
        // With keptFiles 2, .1 replaces .2, then the current file becomes .1. File system errors
        // land in ec and don't stop the rotation.
        for (size_t n = keptFiles; n > 0; --n) {
            const std::filesystem::path from = Numbered(n - 1);
            if (!std::filesystem::exists(from, ec)) continue;
            std::filesystem::remove(Numbered(n), ec);
            std::filesystem::rename(from, Numbered(n), ec);
        }
        if (keptFiles == 0) std::filesystem::remove(path, ec);
        out = std::fopen(path.c_str(), "wb");
        written = 0;
        if (!out) why = std::error_code(errno, std::generic_category()).message();
        return out != nullptr;
    }
    void Write(std::string_view text, bool flush) {
        if (!out) return;
        // Rotates before the line that would pass the cap, so no line is split between files. With
        // a cap of 100 and 80 written, a line of 30 starts a new file. The test for written > 0
        // lets a line longer than the cap go whole into an empty file.
        if (written > 0 && written + text.size() > maxBytes) {
            std::string why;
            // The reason isn't logged: Log::Write holds the sinks lock here, and logging again
            // would block on it. With out now null, later lines skip the file until OpenFile
            // succeeds.
            if (!Rotate(why)) return;
        }
        std::fwrite(text.data(), 1, text.size(), out);
        written += text.size();
        if (flush) std::fflush(out);
    }
    ~LogFile() {
        if (out) std::fclose(out);
    }
};

struct Sinks {
    std::mutex lock;
    LogLevel consoleLevel = LogLevel::Info;
    bool colour = ColourTerminal();
    LogFile file;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard guard(sinks().lock);
    sinks().consoleLevel = level;
}

bool Log::OpenFile(const std::filesystem::path& file, size_t maxBytes, size_t keptFiles) {
    // Must come before the guard below, because CloseFile takes the same lock and std::mutex isn't
    // recursive. For the same reason the warning waits until the inner block has released it.
    CloseFile();
    Sinks& s = sinks();
    std::string why;
    {
        std::lock_guard guard(s.lock);
        s.file.path = file;
        s.file.maxBytes = std::max<size_t>(1, maxBytes);
        s.file.keptFiles = keptFiles;
        if (s.file.Rotate(why)) return true;
    }
    Warn("Log: cannot write the log file {}: {}", file.string(), why);
    return false;
}

void Log::CloseFile() {
    Sinks& s = sinks();
    std::lock_guard guard(s.lock);
    if (s.file.out) std::fclose(s.file.out);
    // A null out is what tells Write that there is no file, and it makes closing twice harmless.
    s.file.out = nullptr;
}

void Log::Write(LogLevel level, std::string line) {
    {
        Sinks& s = sinks();
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        const int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
        std::tm local{};
        ::localtime_r(&seconds, &local);
        std::lock_guard guard(s.lock);
        // Relies on the LogLevel values rising with severity.
        if (level >= s.consoleLevel) {
            const std::string text =
                s.colour ? fmt::format("[{:%H:%M:%S}.{:03}] {}{}\033[m {}\n", local, ms, ColourOf(level), NameOf(level), line)
                         : fmt::format("[{:%H:%M:%S}.{:03}] {} {}\n", local, ms, NameOf(level), line);
            std::fwrite(text.data(), 1, text.size(), stderr);
        }
        if (s.file.out)
            // A warning is in the file even if the game dies next.
            s.file.Write(fmt::format("[{:%Y-%m-%d %H:%M:%S}.{:03}] {} {}\n", local, ms, NameOf(level), line),
                         level >= LogLevel::Warn);
    }
    // Taken only after the sinks lock is released, so the two are never held together here and
    // can't deadlock.
    std::lock_guard guard(historyLock());
    auto& h = history();
    // Drops the oldest 20000 lines at once when full. Erasing at the front shifts everything
    // behind it, so this pays for the shift once per 20000 lines and not on each one.
    if (h.size() >= kHistoryCap) h.erase(h.begin(), h.begin() + kHistoryCap / 10);
    h.push_back(std::move(line));
}

// Looks for a substring in the messages alone, as the history holds neither time nor level. Lines
// already dropped or cleared aren't found.
bool Log::Contains(std::string_view text) {
    std::lock_guard guard(historyLock());
    for (const auto& line : history())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

const std::vector<std::string>& Log::History() { return history(); }
void Log::ClearHistory() {
    std::lock_guard guard(historyLock());
    history().clear();
}

}  // namespace engine
