#pragma once

#include <string_view>

namespace gh {

// Whether Windows would take a file of this name for a device (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9), whatever its letter case or extension: writing it would reach the device, not a file.
bool IsDeviceName(std::string_view name);

}  // namespace gh
