#pragma once
// The wall clock. Every read of the calendar time goes through here so that tests and the
// headless driver can move it (`clock +SECONDS`) or pin it.
#include <cstdint>
#include <optional>

namespace eng {

struct LocalDate {
    int year = 1970;
    int dayOfYear = 1;  // 1 ... 366
    int hour = 0, minute = 0, second = 0;
};

class Clock {
  public:
    // Seconds since 1970-01-01 00:00:00 UTC, including any shift.
    static int64_t NowUnixSeconds();
    // Moves the clock forward (or back) by this many seconds from now on.
    static void Shift(int64_t seconds);
    // Pins the clock to a fixed instant (before any shift); nullopt follows the system clock again.
    static void Pin(std::optional<int64_t> unixSeconds);
    static void Reset();
    // The local calendar date of an instant, in the process's time zone.
    static LocalDate ToLocal(int64_t unixSeconds);
};

}  // namespace eng
