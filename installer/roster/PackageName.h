#pragma once

#include <string>
#include <string_view>

#include "fileio/GameFolder.h"

namespace gh {

// The file name a car's package is exported under: the car name made safe as a file name in the
// game folder, then ".C2C". Every character of <>:"/\|?* and every byte below 0x20 becomes "_",
// trailing dots and spaces go, an empty name becomes "_", and a device name (CON, PRN, AUX, NUL,
// COM1-9, LPT1-9, with or without an extension) gets a leading "_".
std::string PackageFileName(std::string_view car);
// The same with " (number)" before the extension from number 2 on: the names tried in turn when
// the first is taken.
std::string PackageFileName(std::string_view car, long number);

// PackageFileName(car), or the first of "NAME (2).C2C", "NAME (3).C2C", ... when a file of that
// name exists in the game folder in any letter case, so no other car's package is replaced.
std::string FreePackageFileName(const GameFolder& folder, std::string_view car);

}  // namespace gh
