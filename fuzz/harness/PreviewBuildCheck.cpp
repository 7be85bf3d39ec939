/*
 * Builds a small game folder from fuzz bytes, asks the preview table for one car's picture and
 * checks it against the same picture put together another way. Flag bits in the input choose which
 * files exist: an archive, loose tile A, the other loose tiles, and whether names are upper case.
 * The index is judged first, then the picture is rebuilt from single LoadTile() calls and
 * compared. The returned text tells the first mismatch and is empty when there was none.
 */
#include <string>

#include "fileio/GameFolder.h"
#include "harness/FuzzChecks.h"
#include "harness/FuzzInputs.h"
#include "harness/ScratchGame.h"
#include "previews/CPreviewTable.h"
#include "previews/CarImagePaths.h"
#include "previews/TileDecoding.h"

namespace gh::fuzz {
namespace {

constexpr const char* kBaseName = "car";

// Gives the path with forward slashes, so "a\b1.pix" becomes "a/b1.pix", or "A/B1.PIX" with
// upperCase. Only a to z are raised, by 32, whatever the locale.
std::filesystem::path NativeOf(std::string gamePath, bool upperCase) {
    for (char& c : gamePath) {
        if (c == '\\') {
            c = '/';
        } else if (upperCase && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 32);
        }
    }
    return gamePath;
}

// The picture `tiles` make, each tile drawn at its letter's place.
Picture Expected(const std::array<std::optional<Tile>, kTileCount>& tiles) {
    Picture picture;
    for (std::size_t number = 0; number < kTileCount; ++number) {
        if (tiles[number]) {
            const TilePlace place = TilePlaceOf(number);
            PlaceTile(place.x, place.y, *tiles[number], picture);
        }
    }
    return picture;
}

}  // namespace

std::string CheckPreviewBuild(std::string_view bytes, const std::filesystem::path& scratch) {
    const PreviewInput input = SplitPreviewInput(bytes);
    const bool upper = (input.files & PreviewInput::kUpperCaseFiles) != 0;
    const ScratchGame game(scratch);
    const bool archive = (input.files & PreviewInput::kArchive) != 0;
    const bool looseA = (input.files & PreviewInput::kLooseA) != 0;
    if (archive) {
        game.Write(NativeOf(CarImageArchivePath(kBaseName), upper), input.archive);
    }
    for (std::size_t number = 0; number < kTileCount; ++number) {
        // Tile A has a flag of its own, so the other tiles can exist without it. The loose files
        // share the same bytes.
        const std::uint8_t wanted =
            number == 0 ? PreviewInput::kLooseA : PreviewInput::kLooseOthers;
        if ((input.files & wanted) != 0) {
            game.Write(NativeOf(LooseTilePath(kBaseName, kTileLetters[number]), upper),
                       input.looseTile);
        }
    }

    const GameFolder folder(game.Root());
    CPreviewTable table(folder);
    const std::int32_t index = table.GetPreviewIndex(kBaseName);
    // The table is new, so its first preview gets index 0. An archive counts whatever its bytes
    // are; loose tiles without tile A give -1.
    if (index != (archive || looseA ? 0 : -1)) {
        return "preview index " + std::to_string(index) + " for files " +
               std::to_string(input.files);
    }
    // A car without a preview must also give the same answer twice.
    if (table.GetPreviewIndex(kBaseName) != index) {
        return "a second lookup gave another index";
    }
    if (index < 0) {
        return {};
    }
    // One letter at a time from the chosen source gives the same picture as the one walk.
    const auto source =
        archive ? CPreviewTable::TileSource::Archive : CPreviewTable::TileSource::LooseTiles;
    std::array<std::optional<Tile>, kTileCount> tiles;
    for (std::size_t number = 0; number < kTileCount; ++number) {
        // The archive is the source when both kinds exist, so loose tiles lying beside it must not
        // show in the picture.
        tiles[number] = table.LoadTile(kBaseName, kTileLetters[number], source);
    }
    if (!archive) {
        // A loose tile is its file's bytes after the 38-byte head, black where the file ends.
        for (std::size_t number = 0; number < kTileCount; ++number) {
            const bool present = (input.files & (number == 0 ? PreviewInput::kLooseA
                                                             : PreviewInput::kLooseOthers)) != 0;
            // A file that is there must give a tile even when it is too short, and a missing file
            // must give none.
            if (tiles[number].has_value() != present ||
                (present && *tiles[number] != TileFrom(input.looseTile, kLooseTileHeadSize))) {
                return std::string("loose tile ") + kTileLetters[number] + " read wrongly";
            }
        }
    }
    if (table.Images().At(index).bgr != Expected(tiles).bgr) {
        return "the picture differs from its tiles loaded one at a time";
    }
    if (const std::vector<std::string> escaped = game.Escaped(); !escaped.empty()) {
        return "written outside the game folder: " + JoinForMessage(escaped);
    }
    return {};
}

}  // namespace gh::fuzz
