#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "fileio/GameFolder.h"

namespace gh {

// The extension of the car packages we write (any letter case is read: kPackageExtension).
inline constexpr std::string_view kPackageFileExtension = ".C2C";

// The file name a car's package is exported under: the car name made a file name of the game
// (MendGameFileName), then ".C2C".
std::string PackageFileName(std::string_view car);
// The same with " (number)" before the extension from number 2 on: the names tried in turn when
// the first is taken.
std::string PackageFileName(std::string_view car, long number);

// Whether a car name, or a package's file name without its extension, must be mended to name a
// package file: PackageFileName would not keep it as it is.
bool PackageNameNeedsMending(std::string_view stem);

// The first of the names a package of `car` is tried under (PackageFileName(car, 1), (car, 2),
// ...) that `accepts`. `asGiven`, when not empty, is tried first instead of PackageFileName(car):
// a package's own file name, kept in its own spelling while its stem needs no mending.
std::string FirstPackageFileName(std::string_view car,
                                 const std::function<bool(const std::string&)>& accepts,
                                 const std::string& asGiven = {});

// PackageFileName(car), or the first of "NAME (2).C2C", "NAME (3).C2C", ... when a file of that
// name exists in the game folder in any letter case, so no other car's package is replaced.
std::string FreePackageFileName(const GameFolder& folder, std::string_view car);

}  // namespace gh
