#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "fileio/GameFolder.h"
#include "gamedata/TwtArchive.h"
#include "previews/ImageList.h"
#include "previews/Picture.h"
#include "previews/TileDecoding.h"

namespace gh {

// Gives each image base name a preview index once, choosing its source as it does: its picture
// archive or else its loose tiles (see CarImagePaths.h). The picture is built from that source
// when the image list is first asked for it, and kept for the table's life. Preview index i names
// both stored name i and picture i.
class CPreviewTable {
  public:
    enum class TileSource : std::uint8_t { Archive, LooseTiles };

    explicit CPreviewTable(const GameFolder& folder);
    // The image list builds through this table.
    CPreviewTable(const CPreviewTable&) = delete;
    CPreviewTable& operator=(const CPreviewTable&) = delete;

    // The base name's preview index, given when first asked for; -1 when the car has no artwork
    // (looked for again next time) or the name could reach outside the car-image folder. Only
    // looks whether the source opens: the tiles are read when the picture is first asked for.
    // Never throws.
    std::int32_t GetPreviewIndex(const std::string& baseName) noexcept;

    // Forgets the base name's index (in any letter case, as its files are found), for artwork
    // written since it was given: the next GetPreviewIndex() looks for its source again and gives
    // a new index, whose picture is built from the new files. Pictures already given stay.
    void ForgetIndex(const std::string& baseName);

    // One tile (letter A-F) from one source; none when the source cannot be read or holds no
    // such tile. Pictures are built by one walk of the archive for all six tiles instead.
    std::optional<Tile> LoadTile(const std::string& baseName, char letter, TileSource source) const;

    const ImageList& Images() const { return images_; }
    int Count() const { return images_.Count(); }
    const std::string& Name(int index) const { return names_.at(static_cast<std::size_t>(index)); }

  private:
    // What the files of picture `index` hold now: black where they no longer give a tile.
    Picture Build(int index) const;
    Picture BuildFromArchive(TwtArchive& archive, const std::string& baseName) const;
    Picture BuildFromLooseTiles(const std::string& baseName) const;
    std::int32_t Store(const std::string& baseName, TileSource source);

    GameFolder folder_;
    std::vector<std::string> names_;
    std::vector<TileSource> sources_;
    std::unordered_map<std::string, std::int32_t> indexes_;
    ImageList images_;
};

}  // namespace gh
