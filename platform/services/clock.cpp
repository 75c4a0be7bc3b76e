/*
 * Gives the time from one of three sources and converts it to local calendar fields. A time set
 * with SetNow wins over the environment, which wins over the system clock; Advance then shifts
 * whichever is used.
 */
#include "platform/services/clock.h"

#include <cstdlib>
#include <ctime>

namespace services {
namespace {

struct State {
    std::optional<Clock::TimePoint> fixed;
    double shift = 0;
    std::optional<int> offset;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

// MAKEOVER_NOW=<seconds since 1970> fixes the clock of a whole run (replayable plays).
static std::optional<Clock::TimePoint> fromEnvironment() {
    static const std::optional<Clock::TimePoint> fixed = []() -> std::optional<Clock::TimePoint> {
        const char* v = std::getenv("MAKEOVER_NOW");
        if (!v || !*v) return std::nullopt;
        char* end = nullptr;
        double seconds = std::strtod(v, &end);
        // The whole text must be a number: 12x is refused, and the system clock is used.
        if (end == v || *end) return std::nullopt;
        return Clock::TimePoint(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds)));
    }();
    return fixed;
}

Clock::TimePoint Clock::Now() {
    auto& s = state();
    std::optional<TimePoint> env = s.fixed ? std::nullopt : fromEnvironment();
    TimePoint base = s.fixed ? *s.fixed : env ? *env : std::chrono::system_clock::now();
    // Fixed at 1000 and advanced by 60, this gives 1060.
    return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(s.shift));
}

int Clock::LocalOffsetSeconds(TimePoint t) {
    if (state().offset) return *state().offset;
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&tt, &local);
    // The offset is the one in force at t, so summer time is taken into account.
    return int(local.tm_gmtoff);
}

Clock::Local Clock::ToLocal(TimePoint t) {
    // The offset is added first and the sum split as UTC, so a set offset works too: 23:30 with
    // 7200 gives 01:30 the next day.
    std::time_t tt = std::chrono::system_clock::to_time_t(t) + LocalOffsetSeconds(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Clock::SetNow(std::optional<TimePoint> fixed) {
    state().fixed = fixed;
    // Earlier advances are dropped, so the new time is exact.
    state().shift = 0;
}

void Clock::Advance(double seconds) { state().shift += seconds; }
void Clock::SetLocalOffset(std::optional<int> seconds) { state().offset = seconds; }
void Clock::Reset() { state() = {}; }

}  // namespace services
