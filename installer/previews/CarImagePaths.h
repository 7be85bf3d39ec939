#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/GamePaths.h"

namespace gh {

// Where the game keeps a car's preview artwork, for image base name b: the picture archive
// "data\intrface\carimage\<b>CI.TWT" holding the member "PIXIES.P16", or the loose tiles
// "data\intrface\carimage\<b>CI\PIX16\<b><letter>.PIX" (kCarImageFolder).
inline constexpr std::string_view kPixiesMemberName = "PIXIES.P16";
// Bytes of a loose tile file before its pixels.
inline constexpr std::size_t kLooseTileHeadSize = 38;

// Whether a base name (taken from a car's entry, so untrusted) names only files of the game
// (IsGameFileName) inside the car-image folder: no path separators, drive colons, devices,
// characters some system cannot hold, or "..".
bool IsSafeImageBaseName(std::string_view baseName);

std::string CarImageArchivePath(std::string_view baseName);
std::string LooseTilePath(std::string_view baseName, char letter);

// Car artwork as the last components of a path name it (a game path, or a zip member's at any
// depth), in any letter case: a picture archive or a loose tile.
struct ArtworkFile {
    enum class Kind { Archive, LooseTile };
    Kind kind = Kind::Archive;
    std::string_view baseName;  // as the path spells it
    char tileLetter = 0;        // upper case, for a loose tile
    std::size_t parts = 0;      // how many of the last components name it
};
std::optional<ArtworkFile> ArtworkFileOf(const std::vector<std::string_view>& parts);

// The image base name a game path of car artwork belongs to; none for any other path.
std::optional<std::string> ArtworkBaseNameOf(std::string_view gamePath);

}  // namespace gh
