/*
 * Checks and repairs single file names. IsGameFileName and MendGameFileName share the same tests
 * for bytes, endings and devices, but only the check looks at length.
 */
#include "fileio/GameFileName.h"

#include <algorithm>

#include "fileio/CodePage.h"
#include "fileio/DeviceName.h"

namespace gh {
namespace {

bool IsForbidden(char c) {
    return IsControlByte(c) || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

bool EndsInDotOrSpace(std::string_view name) {
    return !name.empty() && (name.back() == '.' || name.back() == ' ');
}

// No byte of the code page takes more than three in UTF-8: most names need no conversion.
bool FitsInLength(std::string_view name) {
    // Up to 85 bytes pass at once, as 85 * 3 = 255; a longer name is converted and measured.
    return name.size() * 3 <= kMaxGameFileNameBytes ||
           Windows1252ToUtf8(name).size() <= kMaxGameFileNameBytes;
}

}  // namespace

bool IsGameFileName(std::string_view name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), IsForbidden) &&
           !EndsInDotOrSpace(name) && !IsDeviceName(name) && FitsInLength(name);
}

std::string MendGameFileName(std::string_view name) {
    std::string mended(name);
    std::replace_if(mended.begin(), mended.end(), IsForbidden, '_');
    while (EndsInDotOrSpace(mended)) {
        mended.pop_back();
    }
    if (mended.empty()) {
        return "_";
    }
    if (IsDeviceName(mended)) {
        // "con.txt" becomes "_con.txt", whose stem "_con" is no device.
        mended.insert(mended.begin(), '_');
    }
    return mended;
}

}  // namespace gh
