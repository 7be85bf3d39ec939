/*
 * Turns image base names into the paths of their artwork files and back. The two path builders
 * only join a base name to fixed tails, without checking it; IsSafeImageBaseName is the separate
 * test for a name. In the other direction ArtworkFileOf takes the last components of a path apart,
 * and ArtworkBaseNameOf also demands that they stand directly in the car-image folder. Both
 * directions use the same tails, so changing one alters what is built and what is recognised
 * alike.
 */
#include "previews/CarImagePaths.h"

#include <algorithm>

#include "fileio/CaseFold.h"
#include "fileio/GameFileName.h"
#include "fileio/GameFolder.h"
#include "fileio/GamePathParts.h"
#include "previews/TileDecoding.h"

namespace gh {
namespace {

constexpr std::string_view kArchiveTail = "CI.TWT";
constexpr std::string_view kTileFolderTail = "CI";
constexpr std::string_view kTileFolder = "PIX16";
constexpr std::string_view kTileExtension = ".PIX";

// A tail that leaves something before it.
bool EndsWithTail(std::string_view text, std::string_view tail) {
    // Strictly longer, so a file called just "CI.TWT" yields no archive with an empty base name.
    return text.size() > tail.size() && EndsWithIgnoringCase(text, tail);
}

std::string_view WithoutTail(std::string_view text, std::string_view tail) {
    // EndsWithTail must hold first, or the subtraction could wrap round.
    return text.substr(0, text.size() - tail.size());
}

}  // namespace

bool IsSafeImageBaseName(std::string_view baseName) {
    // No artwork is named with "..": refused whole, wherever it stands.
    if (baseName.find("..") != std::string_view::npos) {
        return false;
    }
    const std::string base(baseName);
    // One letter is enough: the six tile names differ in nothing else.
    return IsGameFileName(base + std::string(kTileFolderTail)) &&
           IsGameFileName(base + std::string(kArchiveTail)) &&
           IsGameFileName(base + kTileLetters[0] + std::string(kTileExtension));
}

std::string CarImageArchivePath(std::string_view baseName) {
    return JoinGamePath(kCarImageFolder, std::string(baseName) + std::string(kArchiveTail));
}

std::string LooseTilePath(std::string_view baseName, char letter) {
    const std::string base(baseName);
    return JoinGamePath(kCarImageFolder, base + std::string(kTileFolderTail) + "\\" +
                                             std::string(kTileFolder) + "\\" + base + letter +
                                             std::string(kTileExtension));
}

std::optional<ArtworkFile> ArtworkFileOf(const std::vector<std::string_view>& parts) {
    if (parts.empty()) {
        return std::nullopt;
    }
    const std::string_view last = parts.back();
    if (EndsWithTail(last, kArchiveTail)) {
        return ArtworkFile{ArtworkFile::Kind::Archive, WithoutTail(last, kArchiveTail), 0, 1};
    }
    // The count is tested first, as the lines below index the folder two places before the file.
    if (parts.size() < 3 || !EndsWithTail(last, kTileExtension) ||
        !EqualsIgnoringCase(parts[parts.size() - 2], kTileFolder)) {
        return std::nullopt;
    }
    const std::string_view folder = parts[parts.size() - 3];
    if (!EndsWithTail(folder, kTileFolderTail)) {
        return std::nullopt;
    }
    const std::string_view base = WithoutTail(folder, kTileFolderTail);
    const std::string_view stem = WithoutTail(last, kTileExtension);
    // Both 'c' and 'C' give 'C'; a digit such as '1' lands outside A to F and is refused below.
    const char letter = static_cast<char>(AsciiLower(stem.back()) - 'a' + 'A');
    // Folder "FOOCI" accepts "fooA.PIX", but neither "FOO.PIX" nor "BARA.PIX".
    if (stem.size() != base.size() + 1 || !EqualsIgnoringCase(stem.substr(0, base.size()), base) ||
        kTileLetters.find(letter) == std::string_view::npos) {
        return std::nullopt;
    }
    return ArtworkFile{ArtworkFile::Kind::LooseTile, base, letter, 3};
}

std::optional<std::string> ArtworkBaseNameOf(std::string_view gamePath) {
    const std::vector<std::string_view> parts = SplitGamePath(gamePath);
    const std::vector<std::string_view> folder = SplitGamePath(kCarImageFolder);
    // The size test also keeps std::equal from reading past the end of parts.
    if (parts.size() <= folder.size() || !std::equal(folder.begin(), folder.end(), parts.begin(),
                                                     [](std::string_view a, std::string_view b) {
                                                         return EqualsIgnoringCase(a, b);
                                                     })) {
        return std::nullopt;
    }
    const std::optional<ArtworkFile> file = ArtworkFileOf(parts);
    // An archive must be 1 component below the folder and a tile 3, so an archive in a subfolder,
    // 2 below, is refused.
    if (!file || file->parts != parts.size() - folder.size()) {
        return std::nullopt;
    }
    return std::string(file->baseName);
}

}  // namespace gh
