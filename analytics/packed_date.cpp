/*
 * Converts between clock time points and packed tick values. Packing counts ticks from year 1 and
 * marks the result as local; unpacking checks the text, strips the two marker bits and uses them
 * to decide whether a zone offset still has to be removed.
 */
#include "analytics/packed_date.h"

#include <charconv>

namespace game {
namespace {

constexpr uint64_t kLocalMask = 0x8000'0000'0000'0000ull;
constexpr uint64_t kUtcMask = 0x4000'0000'0000'0000ull;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

// Days from 0001-01-01 (Howard Hinnant's days_from_civil, shifted to year 1).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so a leap day falls at the end: January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives era 4, year 369 and day 306, which sum to 719468, so the result is 719162
    // days, matching kUnixEpochTicks.
    return era * 146097 + int64_t(doe) - 719468 + 719162;  // 719162: 0001-01-01 .. 1970-01-01
}

services::Clock::TimePoint fromUtcTicks(int64_t ticks) {
    using namespace std::chrono;
    return services::Clock::TimePoint(duration_cast<system_clock::duration>(
        duration<int64_t, std::ratio<1, kTicksPerSecond>>(ticks - kUnixEpochTicks)));
}

int64_t utcTicks(services::Clock::TimePoint t) {
    using namespace std::chrono;
    return duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(t.time_since_epoch()).count() +
           kUnixEpochTicks;
}

}  // namespace

int64_t CivilTicks(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = daysFromCivil(year, unsigned(month), unsigned(day));
    return (days * 86400 + hour * 3600 + minute * 60 + second) * kTicksPerSecond;
}

int64_t PackLocal(services::Clock::TimePoint t) {
    return int64_t((uint64_t(utcTicks(t)) & kTicksMask) | kLocalMask);
}

std::string PackLocalText(services::Clock::TimePoint t) { return std::to_string(PackLocal(t)); }

std::optional<services::Clock::TimePoint> UnpackDate(std::string_view text) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The entire text must be the number: trailing characters, overflow and empty text are
    // refused.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    uint64_t bits = uint64_t(v);
    int64_t ticks = int64_t(bits & kTicksMask);
    // 62 bits can hold more than the last valid date, hence the check.
    if (ticks > kMaxTicks) return std::nullopt;
    if (bits & kLocalMask) return fromUtcTicks(ticks);
    if (bits & kUtcMask) return fromUtcTicks(ticks);
    // No zone: a local clock time.
    auto local = fromUtcTicks(ticks);
    // A clock time of 12:00 at an offset of 7200 seconds becomes 10:00 UTC.
    return local - std::chrono::seconds(services::Clock::LocalOffsetSeconds(local));
}

}  // namespace game
