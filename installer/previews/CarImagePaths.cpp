/*
 * Builds the game paths of a car's preview artwork from its image base name; the two path
 * functions check nothing themselves, so IsSafeImageBaseName has to pass the name first.
 */
#include "previews/CarImagePaths.h"

#include <algorithm>

#include "fileio/GameFolder.h"

namespace gh {

bool IsSafeImageBaseName(std::string_view baseName) {
    if (baseName.find("..") != std::string_view::npos) {
        return false;
    }
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control bytes.
    return std::none_of(baseName.begin(), baseName.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

std::string CarImageArchivePath(std::string_view baseName) {
    return JoinGamePath(kCarImageFolder, std::string(baseName) + "CI.TWT");
}

std::string LooseTilePath(std::string_view baseName, char letter) {
    const std::string base(baseName);
    return JoinGamePath(kCarImageFolder, base + "CI\\PIX16\\" + base + letter + ".PIX");
}

}  // namespace gh
