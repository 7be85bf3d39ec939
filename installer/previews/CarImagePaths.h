#pragma once

#include <string>
#include <string_view>

#include "fileio/GamePaths.h"

namespace gh {

// Where the game keeps a car's preview artwork, for image base name b: the picture archive
// "data\intrface\carimage\<b>CI.TWT" holding the member "PIXIES.P16", or the loose tiles
// "data\intrface\carimage\<b>CI\PIX16\<b><letter>.PIX" (kCarImageFolder).
inline constexpr std::string_view kPixiesMemberName = "PIXIES.P16";
// Bytes of a loose tile file before its pixels.
inline constexpr std::size_t kLooseTileHeadSize = 38;

// Whether a base name (taken from a car's entry, so untrusted) can only name files inside the
// car-image folder: no path separators, drive colons, ".." or control bytes.
bool IsSafeImageBaseName(std::string_view baseName);

std::string CarImageArchivePath(std::string_view baseName);
std::string LooseTilePath(std::string_view baseName, char letter);

}  // namespace gh
