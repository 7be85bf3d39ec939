#include "previews/CPreviewTable.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include "fileio/CaseFold.h"
#include "fileio/FileError.h"
#include "gamedata/TwtArchive.h"
#include "previews/CarImagePaths.h"
#include "previews/PixiesWalk.h"

namespace gh {

namespace {

// The bytes of "PIXIES.P16" the archive holds (none without the member), as long as the archive is
// not read again. The member is small, so it is read in one go; a size that claims more than the
// file holds reads only what is there.
std::string_view ViewPixiesMember(TwtArchive& archive) {
    const std::optional<TwtArchive::Member> member = archive.Find(kPixiesMemberName);
    return member ? archive.View(member->offset, member->size) : std::string_view();
}

std::string ReadPixiesMember(const GameFolder& folder, const std::string& baseName) {
    TwtArchive archive;
    archive.Open(folder, CarImageArchivePath(baseName));
    std::string member(ViewPixiesMember(archive));
    archive.Close();
    return member;
}

// The archive of the car, open, or none when it cannot be opened.
std::optional<TwtArchive> OpenArchive(const GameFolder& folder, const std::string& baseName) {
    try {
        std::optional<TwtArchive> archive(std::in_place);
        archive->Open(folder, CarImageArchivePath(baseName));
        return archive;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

}  // namespace

CPreviewTable::CPreviewTable(const GameFolder& folder)
    : folder_(folder), images_([this](int index) { return Build(index); }) {}

std::int32_t CPreviewTable::GetPreviewIndex(const std::string& baseName) noexcept {
    try {
        if (!IsSafeImageBaseName(baseName)) {
            return -1;
        }
        if (const auto stored = indexes_.find(baseName); stored != indexes_.end()) {
            return stored->second;
        }
        // Whether it would open is all that is asked: a big collection asks it thousands of times.
        if (folder_.CanRead(CarImageArchivePath(baseName))) {
            return Store(baseName, TileSource::Archive);
        }
        if (folder_.CanOpen(LooseTilePath(baseName, kTileLetters[0]))) {
            return Store(baseName, TileSource::LooseTiles);
        }
        return -1;
    } catch (const std::exception&) {
        // Only running out of memory gets here: that car goes without a picture.
        return -1;
    }
}

void CPreviewTable::ForgetIndex(const std::string& baseName) {
    std::erase_if(indexes_, [&baseName](const auto& stored) {
        return EqualsIgnoringCase(stored.first, baseName);
    });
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

Picture CPreviewTable::Build(int index) const {
    const auto at = static_cast<std::size_t>(index);
    const std::string& baseName = names_.at(at);
    if (sources_.at(at) == TileSource::LooseTiles) {
        return BuildFromLooseTiles(baseName);
    }
    // One opening for all six tiles; an archive that no longer opens gives a black picture.
    std::optional<TwtArchive> archive = OpenArchive(folder_, baseName);
    return archive ? BuildFromArchive(*archive, baseName) : Picture();
}

Picture CPreviewTable::BuildFromArchive(TwtArchive& archive, const std::string& baseName) const {
    std::string_view member;
    try {
        member = ViewPixiesMember(archive);
    } catch (const FileError&) {
        // An archive that cannot be read: stored all black.
        return Picture();
    }
    const auto found = FindPixiesTiles(member, baseName);
    const bool whole = std::all_of(found.begin(), found.end(), [&](const auto& at) {
        return at && *at + kTileBytes <= member.size();
    });
    // Black where a tile is missing or cut short; nothing to black out when all six are whole.
    Picture picture = whole ? Picture::ToBeDrawnWhole() : Picture();
    for (std::size_t number = 0; number < kTileCount; ++number) {
        if (!found[number]) {
            continue;
        }
        const TilePlace place = TilePlaceOf(number);
        if (*found[number] + kTileBytes <= member.size()) {
            // Drawn where it lies; only a tile cut off by the member's end needs a copy.
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(member.data());
            PlaceTile(place.x, place.y,
                      std::span<const std::uint8_t, kTileBytes>(bytes + *found[number], kTileBytes),
                      picture);
        } else {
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

std::int32_t CPreviewTable::Store(const std::string& baseName, TileSource source) {
    if (names_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return -1;
    }
    const auto index = static_cast<std::int32_t>(names_.size());
    // Name, source, index and picture go in together or not at all, so one index always names
    // both a name and a picture.
    const auto entry = indexes_.emplace(baseName, index).first;
    const auto at = static_cast<std::size_t>(index);
    try {
        names_.push_back(baseName);
        sources_.push_back(source);
        images_.AddToBeBuilt();
    } catch (...) {
        names_.resize(std::min(names_.size(), at));
        sources_.resize(std::min(sources_.size(), at));
        indexes_.erase(entry);
        throw;
    }
    return index;
}

}  // namespace gh
