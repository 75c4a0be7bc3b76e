#include "platform/engine/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

// Bounded so a long session cannot grow memory without end; old lines drop first.
constexpr size_t kHistoryCap = 200000;

std::vector<std::string>& history() {
    static std::vector<std::string> lines;
    return lines;
}
// Lines may come from several threads at once (the store opens beside the window).
std::mutex& historyLock() {
    static std::mutex m;
    return m;
}

// The terminal's sink; the logger itself passes every level on, each sink filters.
std::shared_ptr<spdlog::sinks::sink>& consoleSink() {
    static std::shared_ptr<spdlog::sinks::sink> sink = [] {
        auto s = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        s->set_level(spdlog::level::info);
        return s;
    }();
    return sink;
}

spdlog::logger& console() {
    static auto logger = [] {
        auto l = std::make_shared<spdlog::logger>("makeover", consoleSink());
        l->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
        l->set_level(spdlog::level::trace);
        l->flush_on(spdlog::level::warn);  // a warning is in the file even if the game dies next
        return l;
    }();
    return *logger;
}

std::shared_ptr<spdlog::sinks::sink>& fileSink() {
    static std::shared_ptr<spdlog::sinks::sink> sink;
    return sink;
}

spdlog::level::level_enum toSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warn: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::SetConsoleLevel(LogLevel level) { consoleSink()->set_level(toSpd(level)); }

bool Log::OpenFile(const std::filesystem::path& file, size_t maxBytes, size_t keptFiles) {
    CloseFile();
    try {
        // A new file each run (the older ones shift down: makeover.1.log, ...), and a new
        // one whenever the current one reaches the cap.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), maxBytes, keptFiles,
                                                                           /*rotate_on_open=*/true);
        sink->set_level(spdlog::level::trace);
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l %v");
        console().sinks().push_back(sink);
        fileSink() = sink;
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        console().log(spdlog::level::warn, "Log: cannot write the log file {}: {}", file.string(), e.what());
        return false;
    }
}

void Log::CloseFile() {
    auto& sink = fileSink();
    if (!sink) return;
    sink->flush();
    auto& sinks = console().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    sink.reset();
}

void Log::Write(LogLevel level, std::string line) {
    console().log(toSpd(level), "{}", line);
    std::lock_guard guard(historyLock());
    auto& h = history();
    if (h.size() >= kHistoryCap) h.erase(h.begin(), h.begin() + kHistoryCap / 10);
    h.push_back(std::move(line));
}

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
