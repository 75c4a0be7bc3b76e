// The game's log: levelled lines, one global on/off switch, and a
// history of written lines that scripts and tests can search (every level). The
// terminal shows lines from its level up (the game: warnings and errors, everything
// with --verbose); the log file, when one is open, takes every line.
#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

class Log {
public:
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        if (enabled_) Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        if (enabled_) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warn(fmt::format_string<Args...> f, Args&&... args) {
        if (enabled_) Write(LogLevel::Warn, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        if (enabled_) Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
    // A line written exactly as given (the game's quoted log texts).
    static void Line(std::string_view text) {
        if (enabled_) Write(LogLevel::Info, std::string(text));
    }

    // The global switch: when off, nothing is written anywhere, not even to the history.
    static void SetEnabled(bool on) { enabled_ = on; }
    static bool Enabled() { return enabled_; }
    // Lines below this level go to the history (and the file) but not to the console.
    static void SetConsoleLevel(LogLevel level);
    // Every line also goes to `file`, which starts afresh each run (the previous runs
    // kept as file.1 ... file.<keptFiles>) and at `maxBytes`. False, with one line on
    // the console, when it cannot be written.
    static bool OpenFile(const std::filesystem::path& file, size_t maxBytes = size_t(2) << 20,
                         size_t keptFiles = 4);
    static void CloseFile();

    // True when a written line contains `text`.
    static bool Contains(std::string_view text);
    static const std::vector<std::string>& History();
    static void ClearHistory();

private:
    static void Write(LogLevel level, std::string line);
    static inline bool enabled_ = true;
};

}  // namespace engine
