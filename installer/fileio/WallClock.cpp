/*
 * Fetches the current time from the system-call layer and returns it unchanged.
 */
#include "WallClock.h"

#include "SystemCalls.h"

namespace gh {

std::int64_t WallClockNow() {
    return sys::Now();
}

}  // namespace gh
