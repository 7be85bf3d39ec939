/*
 * Turns a car name into a file name that the game folder accepts. All three functions rest on one
 * cleaning step, so different cars can end up with the same name: "A?B" and "A:B" both give
 * "A_B.C2C". Only FreePackageFileName looks in the folder and counts on from 2 past names already
 * taken.
 */
#include "roster/PackageName.h"

#include "fileio/CaseFold.h"
#include "fileio/DeviceName.h"

namespace gh {
namespace {

constexpr std::string_view kExtension = ".C2C";
constexpr std::string_view kForbidden = "<>:\"/\\|?*";

std::string SafeBaseName(std::string_view car) {
    std::string name;
    name.reserve(car.size() + 1);
    for (char c : car) {
        bool control = static_cast<unsigned char>(c) < 0x20;
        name.push_back(control || kForbidden.find(c) != std::string_view::npos ? '_' : c);
    }
    // Trimming comes before both checks below: "..." shrinks to nothing and becomes "_", and "CON
    // " is tested as "CON" and becomes "_CON".
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) {
        name.pop_back();
    }
    if (name.empty()) {
        return "_";
    }
    if (IsDeviceName(name)) {
        name.insert(name.begin(), '_');
    }
    return name;
}

}  // namespace

std::string PackageFileName(std::string_view car) {
    return SafeBaseName(car) + std::string(kExtension);
}

std::string PackageFileName(std::string_view car, long number) {
    std::string name = SafeBaseName(car);
    if (number >= 2) {
        name += " (" + std::to_string(number) + ")";
    }
    return name + std::string(kExtension);
}

std::string FreePackageFileName(const GameFolder& folder, std::string_view car) {
    std::string name = PackageFileName(car);
    for (long n = 2; folder.Exists(name); ++n) {
        name = PackageFileName(car, n);
    }
    return name;
}

}  // namespace gh
