// Dates in the preference store as packed date text: the decimal text of a signed
// 64-bit value. A local time (the only kind the game writes) has the top bit set and
// the instant in the low 62 bits as 100-ns ticks since 0001-01-01 00:00 UTC, so its
// text is negative; a date without a zone is the plain tick count of its clock time
// (read as local time); bit 62 alone marks a UTC date.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/clock.h"

namespace game {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks

// Ticks of a clock time (no zone): days since 0001-01-01 in the proleptic Gregorian
// calendar, then the time of day.
int64_t CivilTicks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

int64_t PackLocal(services::Clock::TimePoint t);
std::string PackLocalText(services::Clock::TimePoint t);
// The instant packed in `text`; nullopt when it is not a whole number in range.
std::optional<services::Clock::TimePoint> UnpackDate(std::string_view text);

}  // namespace game
