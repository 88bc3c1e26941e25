/*
 * Computes the current time as a base, the pinned instant or else the system clock, plus a shift.
 * Pin leaves the shift alone; Reset clears both.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {
namespace {
int64_t g_shift = 0;
std::optional<int64_t> g_pinned;
}  // namespace

int64_t Clock::NowUnixSeconds() {
    const int64_t base = g_pinned ? *g_pinned
                                  : std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count();
    return base + g_shift;
}

void Clock::Shift(int64_t seconds) {
    // Shifts add up: +60 and then -20 leaves +40.
    g_shift += seconds;
}
void Clock::Pin(std::optional<int64_t> unixSeconds) {
    g_pinned = unixSeconds;
}
void Clock::Reset() {
    g_shift = 0;
    g_pinned.reset();
}

LocalDate Clock::ToLocal(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_yday from 0, hence the two corrections.
    return {tm.tm_year + 1900, tm.tm_yday + 1, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace eng
