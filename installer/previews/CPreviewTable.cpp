#include "previews/CPreviewTable.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "fileio/FileError.h"
#include "gamedata/TwtArchive.h"
#include "previews/CarImagePaths.h"
#include "previews/PixiesWalk.h"

namespace gh {

namespace {

// The bytes of "PIXIES.P16" the archive holds (none without the member). The member is small, so
// it is read in one go; a size that claims more than the file holds reads only what is there.
std::string ReadPixiesMember(TwtArchive& archive) {
    const std::optional<TwtArchive::Member> member = archive.Find(kPixiesMemberName);
    if (!member) {
        return {};
    }
    const std::uint64_t fileSize = archive.File().Size();
    if (member->offset >= fileSize) {
        return {};
    }
    const std::uint64_t held = std::min<std::uint64_t>(member->size, fileSize - member->offset);
    return archive.ReadAt(member->offset, static_cast<std::size_t>(held));
}

std::string ReadPixiesMember(const GameFolder& folder, const std::string& baseName) {
    TwtArchive archive;
    archive.Open(folder, CarImageArchivePath(baseName));
    std::string member = ReadPixiesMember(archive);
    archive.Close();
    return member;
}

}  // namespace

CPreviewTable::CPreviewTable(const GameFolder& folder) : folder_(folder) {}

std::int32_t CPreviewTable::GetPreviewIndex(const std::string& baseName) noexcept {
    try {
        if (!IsSafeImageBaseName(baseName)) {
            return -1;
        }
        if (const auto stored = indexes_.find(baseName); stored != indexes_.end()) {
            return stored->second;
        }
        const std::optional<TileSource> source = ChooseSource(baseName);
        if (!source) {
            return -1;
        }
        return Store(baseName, *source == TileSource::Archive ? BuildFromArchive(baseName)
                                                              : BuildFromLooseTiles(baseName));
    } catch (const std::exception&) {
        // Only running out of memory gets here: that car goes without a picture.
        return -1;
    }
}

std::optional<Tile> CPreviewTable::LoadTile(const std::string& baseName, char letter,
                                            TileSource source) const {
    const std::optional<std::size_t> number = TileNumberOf(letter);
    if (!number || !IsSafeImageBaseName(baseName)) {
        return std::nullopt;
    }
    try {
        if (source == TileSource::Archive) {
            const std::string member = ReadPixiesMember(folder_, baseName);
            const std::optional<std::size_t> at = FindPixiesTiles(member, baseName)[*number];
            return at ? std::optional<Tile>(TileFrom(member, *at)) : std::nullopt;
        }
        InputFile file = folder_.Open(LooseTilePath(baseName, kTileLetters[*number]));
        // A file shorter than a whole tile leaves the rest black.
        Tile tile{};
        file.Seek(kLooseTileHeadSize);
        file.Read(tile.data(), tile.size());
        return tile;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::optional<CPreviewTable::TileSource> CPreviewTable::ChooseSource(
    const std::string& baseName) const {
    if (folder_.CanOpen(CarImageArchivePath(baseName))) {
        return TileSource::Archive;
    }
    if (folder_.CanOpen(LooseTilePath(baseName, kTileLetters[0]))) {
        return TileSource::LooseTiles;
    }
    return std::nullopt;
}

Picture CPreviewTable::BuildFromArchive(const std::string& baseName) const {
    Picture picture;
    std::string member;
    try {
        member = ReadPixiesMember(folder_, baseName);
    } catch (const FileError&) {
        // An archive that went away or cannot be read since it was chosen: stored all black.
        return picture;
    }
    const auto found = FindPixiesTiles(member, baseName);
    for (std::size_t number = 0; number < kTileCount; ++number) {
        if (found[number]) {
            const TilePlace place = TilePlaceOf(number);
            PlaceTile(place.x, place.y, TileFrom(member, *found[number]), picture);
        }
    }
    return picture;
}

Picture CPreviewTable::BuildFromLooseTiles(const std::string& baseName) const {
    Picture picture;
    for (std::size_t number = 0; number < kTileCount; ++number) {
        if (const std::optional<Tile> tile =
                LoadTile(baseName, kTileLetters[number], TileSource::LooseTiles)) {
            const TilePlace place = TilePlaceOf(number);
            PlaceTile(place.x, place.y, *tile, picture);
        }
    }
    return picture;
}

std::int32_t CPreviewTable::Store(const std::string& baseName, Picture picture) {
    if (names_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return -1;
    }
    const auto index = static_cast<std::int32_t>(names_.size());
    // Name, index and picture go in together or not at all, so one index always names both.
    const auto entry = indexes_.emplace(baseName, index).first;
    try {
        names_.push_back(baseName);
        images_.Add(std::move(picture));
    } catch (...) {
        if (names_.size() > static_cast<std::size_t>(index)) {
            names_.pop_back();
        }
        indexes_.erase(entry);
        throw;
    }
    return index;
}

}  // namespace gh
