#pragma once

#include <cstdint>
#include <string>

namespace gh {

// The wall clock file times are kept by, in nanoseconds since the epoch (UTC); tests move it.
std::int64_t WallClockNow();

// A time as people read it, to the second: "YYYY-MM-DD HH:MM:SS" in the user's time zone, or
// "YYYY-MM-DDTHH:MM:SSZ" in UTC (for files other programs read). "?" when the system cannot say.
enum class TimeZone { Local, Utc };
std::string TimeText(std::int64_t nanoseconds, TimeZone zone);

}  // namespace gh
