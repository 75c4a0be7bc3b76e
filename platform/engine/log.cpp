#include "platform/engine/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

// Bounded so a long session cannot grow memory without end; old lines drop first.
constexpr size_t kHistoryCap = 200000;

std::vector<std::string>& history() {
    static std::vector<std::string> lines;
    return lines;
}

spdlog::logger& console() {
    static auto logger = [] {
        auto l = spdlog::stderr_color_mt("makeover");
        l->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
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

void Log::SetConsoleLevel(LogLevel level) { console().set_level(toSpd(level)); }

void Log::Write(LogLevel level, std::string line) {
    console().log(toSpd(level), "{}", line);
    auto& h = history();
    if (h.size() >= kHistoryCap) h.erase(h.begin(), h.begin() + kHistoryCap / 10);
    h.push_back(std::move(line));
}

bool Log::Contains(std::string_view text) {
    for (const auto& line : history())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

const std::vector<std::string>& Log::History() { return history(); }
void Log::ClearHistory() { history().clear(); }

}  // namespace engine
