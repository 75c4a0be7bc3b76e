// The wall clock of the device: now, and the local time zone's offset. Game code that
// needs a date (the first-start date, screenshot names) asks here; tests fix the time
// and the zone; MAKEOVER_NOW=<seconds since 1970> in the environment fixes it for a run.
#pragma once

#include <chrono>
#include <optional>

namespace services {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Seconds east of UTC of the local zone at `t` (or the fixed offset).
    static int LocalOffsetSeconds(TimePoint t);
    // The broken-down local time at `t`.
    struct Local {
        int year, month, day, hour, minute, second;
    };
    static Local ToLocal(TimePoint t);

    static void SetNow(std::optional<TimePoint> fixed);
    // Moves the fixed (or real) clock by `seconds`.
    static void Advance(double seconds);
    static void SetLocalOffset(std::optional<int> seconds);
    static void Reset();
};

}  // namespace services
