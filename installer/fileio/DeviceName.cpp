#include "fileio/DeviceName.h"

#include <array>

#include "fileio/CaseFold.h"

namespace gh {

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

}  // namespace gh
