/*
 * Reads the system clock and turns nanosecond times into text, rounding down to whole seconds.
 */
#include "fileio/WallClock.h"

#include <ctime>

#include "fileio/SystemCalls.h"

namespace gh {

std::int64_t WallClockNow() {
    return sys::Now();
}

std::string TimeText(std::int64_t nanoseconds, TimeZone zone) {
    constexpr std::int64_t kPerSecond = 1'000'000'000;
    std::int64_t seconds = nanoseconds / kPerSecond;
    // Division truncates toward zero, so times before the epoch need one second less: -1 ns gives
    // 0 with remainder -1, hence second -1, or 23:59:59 on the day before.
    if (nanoseconds % kPerSecond < 0) {
        --seconds;
    }
    const auto time = static_cast<std::time_t>(seconds);
    std::tm parts{};
#ifdef _WIN32
    const bool known =
        (zone == TimeZone::Local ? localtime_s(&parts, &time) : gmtime_s(&parts, &time)) == 0;
#else
    const bool known =
        (zone == TimeZone::Local ? localtime_r(&time, &parts) : gmtime_r(&time, &parts)) != nullptr;
#endif
    char text[32] = "";
    const char* format = zone == TimeZone::Local ? "%Y-%m-%d %H:%M:%S" : "%Y-%m-%dT%H:%M:%SZ";
    if (!known || std::strftime(text, sizeof text, format, &parts) == 0) {
        return "?";
    }
    return text;
}

}  // namespace gh
