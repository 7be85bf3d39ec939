#pragma once

#include <cstdint>

namespace gh {

// The wall clock file times are kept by, in nanoseconds since the epoch (UTC); tests move it.
std::int64_t WallClockNow();

}  // namespace gh
