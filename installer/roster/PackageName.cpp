/*
 * Builds package file names from the mended car name, adding a number from 2 on, and tries them in
 * turn until the caller's test accepts one.
 */
#include "roster/PackageName.h"

#include "fileio/GameFileName.h"

namespace gh {

std::string PackageFileName(std::string_view car) {
    return MendGameFileName(car) + std::string(kPackageFileExtension);
}

std::string PackageFileName(std::string_view car, long number) {
    std::string name = MendGameFileName(car);
    if (number >= 2) {
        name += " (" + std::to_string(number) + ")";
    }
    return name + std::string(kPackageFileExtension);
}

bool PackageNameNeedsMending(std::string_view stem) {
    return MendGameFileName(stem) != stem;
}

std::string FirstPackageFileName(std::string_view car,
                                 const std::function<bool(const std::string&)>& accepts,
                                 const std::string& asGiven) {
    std::string name = asGiven.empty() ? PackageFileName(car) : asGiven;
    // For a car whose mended name is FOO and no name given, the tries are FOO.C2C, FOO (2).C2C,
    // FOO (3).C2C and so on. There is no upper limit, so `accepts` must at some point return true
    // or throw.
    for (long n = 2; !accepts(name); ++n) {
        name = PackageFileName(car, n);
    }
    return name;
}

std::string FreePackageFileName(const GameFolder& folder, std::string_view car) {
    return FirstPackageFileName(
        car, [&folder](const std::string& name) { return !folder.Exists(name); });
}

}  // namespace gh
