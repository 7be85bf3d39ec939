#include "roster/PackageName.h"

#include <array>

#include "fileio/CaseFold.h"
#include "fileio/SystemCalls.h"

namespace gh {
namespace {

constexpr std::string_view kExtension = ".C2C";
constexpr std::string_view kForbidden = "<>:\"/\\|?*";

bool IsDeviceName(std::string_view name) {
    // Windows takes "CON.txt" and "CON .txt" for the device as well.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') {
        stem.remove_suffix(1);
    }
    static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
    for (std::string_view device : kPlain) {
        if (EqualsIgnoringCase(stem, device)) {
            return true;
        }
    }
    if (stem.size() != 4 || !(EqualsIgnoringCase(stem.substr(0, 3), "COM") ||
                              EqualsIgnoringCase(stem.substr(0, 3), "LPT"))) {
        return false;
    }
    // Digits 1-9, and the code page's superscript 1, 2 and 3, which Windows also accepts.
    auto digit = static_cast<unsigned char>(stem[3]);
    return (digit >= '1' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

std::string SafeBaseName(std::string_view car) {
    std::string name;
    name.reserve(car.size() + 1);
    for (char c : car) {
        bool control = static_cast<unsigned char>(c) < 0x20;
        name.push_back(control || kForbidden.find(c) != std::string_view::npos ? '_' : c);
    }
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

std::string FreePackageFileName(const GameFolder& folder, std::string_view car) {
    std::string base = SafeBaseName(car);
    std::string name = base + std::string(kExtension);
    for (long n = 2; sys::Exists(folder.Resolve(name)); ++n) {
        name = base + " (" + std::to_string(n) + ")" + std::string(kExtension);
    }
    return name;
}

}  // namespace gh
