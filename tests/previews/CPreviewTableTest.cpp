/*
 * Checks how a car's name becomes a preview picture, drawn from the car's archive or its loose
 * tile files. A test lays files in a temporary game folder, asks the table for the name's index,
 * then fetches that picture and compares it with one computed from the artwork. The lookup settles
 * the index and the source, the archive before the loose tiles; the pixels are read at the first
 * fetch and kept from then on. Results therefore depend on whether files change before the lookup,
 * between it and the first fetch, or later.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/CarArtwork.h"
#include "fixtures/TwtBuilder.h"
#include "previews/CPreviewTable.h"
#include "previews/PreviewTestSupport.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

namespace gh {
namespace {

using fixtures::PixiesRecord;
using Source = CPreviewTable::TileSource;

class PreviewTableTest : public ::testing::Test {
  protected:
    void WriteArchive(const std::string& base, const std::string& bytes) {
        folder_.Write(fixtures::CarImageArchivePath(base), bytes);
    }
    // Writes one file per letter in `letters`, so a test can leave tiles out. The letters must be
    // ones TileNumberOf knows, since its result is dereferenced as it is; F takes `tiles[5]`.
    void WriteLooseTiles(const std::string& base, const fixtures::Picture& artwork,
                         std::string_view letters = kTileLetters) {
        const auto tiles = fixtures::SplitIntoTiles(artwork);
        for (char letter : letters) {
            folder_.Write(fixtures::LooseTilePath(base, letter),
                          fixtures::BuildLoosePix(tiles[*TileNumberOf(letter)]));
        }
    }
    // Fetching is what builds a picture, so the first call also fixes its content: files changed
    // later no longer matter.
    const Picture& PictureOf(std::int32_t index) { return table_.Images().At(index); }

    // The order of these members counts: the game folder takes its path from `folder_`, and the
    // table is built on the game folder.
    testing::TempFolder folder_;
    GameFolder game_{folder_.Path()};
    CPreviewTable table_{game_};
    const fixtures::Picture artwork_ = testing::ArtworkPicture();
};

// A record's name ends in its tile letter, so comparing the last character drops that tile and
// keeps the others in order. Names must not be empty, because of `back()`.
std::vector<PixiesRecord> RecordsWithout(std::string_view base, const fixtures::Picture& artwork,
                                         char missing) {
    std::vector<PixiesRecord> records = fixtures::CarPixiesRecords(base, artwork);
    std::erase_if(records, [&](const PixiesRecord& r) { return r.name.back() == missing; });
    return records;
}

std::string ArchiveOf(const std::vector<PixiesRecord>& records) {
    return fixtures::TwtBuilder()
        .add(std::string(fixtures::kPixiesMemberName), fixtures::BuildPixies(records))
        .build();
}

// Blacks out tile `number` of `picture` from its pixel `firstPixel` (row by row) on.
void BlackOutFrom(Picture& picture, std::size_t number, int firstPixel) {
    const TilePlace place = TilePlaceOf(number);
    // Pixel 500 of a tile 64 wide is column 52 of row 7. A start of 4096, the tile's pixel count,
    // or more changes nothing.
    for (int pixel = firstPixel; pixel < kTileSide * kTileSide; ++pixel) {
        const std::size_t at =
            Picture::Offset(place.x + pixel % kTileSide, place.y + pixel / kTileSide);
        picture.bgr[at] = picture.bgr[at + 1] = picture.bgr[at + 2] = 0;
    }
}

TEST_F(PreviewTableTest, buildsThePictureFromTheArchiveWhateverTheLetterCase) {
    // File and records are in upper case and the lookup in lower case: both must match regardless,
    // while the table keeps the name as it was asked for.
    WriteArchive("VIPER", fixtures::BuildCarImageArchive("VIPER", artwork_));

    EXPECT_EQ(table_.GetPreviewIndex("viper"), 0);
    ASSERT_EQ(table_.Count(), 1);
    EXPECT_EQ(table_.Name(0), "viper");
    EXPECT_TRUE(testing::SamePixels(PictureOf(0), testing::ExpectedPicture(artwork_)));
}

TEST_F(PreviewTableTest, buildsThePictureFromLooseTilesWhenThereIsNoArchive) {
    // C is left out, so bit 2 of the mask is clear: its place stays black and the lookup still
    // succeeds.
    WriteLooseTiles("Bolt", artwork_, "ABDEF");

    EXPECT_EQ(table_.GetPreviewIndex("Bolt"), 0);
    EXPECT_TRUE(testing::SamePixels(PictureOf(0), testing::ExpectedPicture(artwork_, 0b111011)));
}

TEST_F(PreviewTableTest, leavesATileWithoutItsRecordBlack) {
    WriteArchive("car", ArchiveOf(RecordsWithout("car", artwork_, 'D')));

    EXPECT_EQ(table_.GetPreviewIndex("car"), 0);
    EXPECT_TRUE(testing::SamePixels(PictureOf(0), testing::ExpectedPicture(artwork_, 0b110111)));
}

TEST_F(PreviewTableTest, storesAnAllBlackPictureForAnArchiveWithoutPixies) {
    const std::string pixies = fixtures::BuildPixies(fixtures::CarPixiesRecords("car", artwork_));
    // Both members hold good tile data, but the first differs from PIXIES.P16 in case. Member
    // names are thus compared case and all, unlike the names of files and records.
    WriteArchive("car",
                 fixtures::TwtBuilder().add("pixies.p16", pixies).add("OTHER", pixies).build());
    // A full set lies ready, yet an archive that was found stays the source even when it gives
    // nothing to draw.
    WriteLooseTiles("car", artwork_);

    EXPECT_EQ(table_.GetPreviewIndex("car"), 0);
    EXPECT_EQ(table_.Count(), 1);
    EXPECT_TRUE(testing::SamePixels(PictureOf(0), Picture{}));
}

TEST_F(PreviewTableTest, drawsFromTheArchiveAloneWhenLooseTilesExistToo) {
    WriteArchive("car", ArchiveOf(RecordsWithout("car", artwork_, 'B')));
    // These come from another seed and include B, so a table that filled the gap from them would
    // light a tile expected to be black.
    WriteLooseTiles("car", testing::ArtworkPicture(3));

    EXPECT_EQ(table_.GetPreviewIndex("car"), 0);
    EXPECT_TRUE(testing::SamePixels(PictureOf(0), testing::ExpectedPicture(artwork_, 0b111101)));
}

#ifndef _WIN32
TEST_F(PreviewTableTest, drawsFromLooseTilesWhenThePlayerCannotReadTheArchive) {
    WriteArchive("car", fixtures::BuildCarImageArchive("car", testing::ArtworkPicture(3)));
    WriteLooseTiles("car", artwork_);
    // Everything open to the player but the archive.
    namespace fs = std::filesystem;
    const fs::perms everyone = fs::perms::others_read | fs::perms::others_exec;
    // The iterator below does not yield the folder it starts from, so that one is opened first.
    fs::permissions(folder_.Path(), everyone, fs::perm_options::add);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_.Path())) {
        fs::permissions(entry.path(), everyone, fs::perm_options::add);
    }
    // Must follow the loop, which would give the archive its read permission back.
    fs::permissions(folder_.Path() / fixtures::CarImageArchivePath("car"), fs::perms::none);

    // File permissions do not hold back a user such as root, so lookup and drawing run without
    // those rights. A returned text is the reason this could not be done, and the test is then
    // skipped rather than passed.
    const std::string notRun = testing::RunUnprivileged([&] {
        EXPECT_EQ(table_.GetPreviewIndex("car"), 0);
        EXPECT_TRUE(testing::SamePixels(PictureOf(0), testing::ExpectedPicture(artwork_)));
    });
    if (!notRun.empty()) {
        GTEST_SKIP() << notRun;
    }
}
#endif

TEST_F(PreviewTableTest, answersARepeatedNameFromTheTableWithoutItsFiles) {
    WriteArchive("car", fixtures::BuildCarImageArchive("car", artwork_));
    WriteLooseTiles("bolt", artwork_);
    ASSERT_EQ(table_.GetPreviewIndex("car"), 0);
    ASSERT_EQ(table_.GetPreviewIndex("bolt"), 1);
    PictureOf(1);  // drawn once, so kept

    // The index of either name now has to come from the table. Only bolt's picture is checked
    // afterwards: car's was not fetched yet and would have no files to read.
    std::filesystem::remove_all(folder_.Path() / "data");

    EXPECT_EQ(table_.GetPreviewIndex("bolt"), 1);
    EXPECT_EQ(table_.GetPreviewIndex("car"), 0);
    EXPECT_EQ(table_.Count(), 2);
    EXPECT_TRUE(testing::SamePixels(PictureOf(1), testing::ExpectedPicture(artwork_)));
}

TEST_F(PreviewTableTest, buildsEachPictureFromWhatItsFilesHoldWhenFirstDrawn) {
    WriteArchive("gone", fixtures::BuildCarImageArchive("gone", artwork_));
    WriteArchive("cut", fixtures::BuildCarImageArchive("cut", artwork_));
    WriteLooseTiles("loose", artwork_);
    WriteArchive("kept", fixtures::BuildCarImageArchive("kept", artwork_));
    ASSERT_EQ(table_.GetPreviewIndex("gone"), 0);
    ASSERT_EQ(table_.GetPreviewIndex("cut"), 1);
    ASSERT_EQ(table_.GetPreviewIndex("loose"), 2);
    ASSERT_EQ(table_.GetPreviewIndex("kept"), 3);
    for (int index = 0; index < table_.Count(); ++index) {
        EXPECT_FALSE(table_.Images().IsBuilt(index)) << index;
    }

    // Between the lookup and the drawing, the files change under the installer.
    std::filesystem::remove(folder_.Path() / fixtures::CarImageArchivePath("gone"));
    WriteArchive("cut", ArchiveOf(RecordsWithout("cut", artwork_, 'D')));
    std::filesystem::remove(folder_.Path() / fixtures::LooseTilePath("loose", 'B'));
    WriteLooseTiles("gone", artwork_);  // a source other than the one chosen is not read

    // The lookup chose the archive, which is gone, so the picture is black although loose tiles
    // now exist under that name. The next two show their files as they are at the fetch, without D
    // and without B.
    EXPECT_TRUE(testing::SamePixels(PictureOf(0), Picture{}));
    EXPECT_TRUE(testing::SamePixels(PictureOf(1), testing::ExpectedPicture(artwork_, 0b110111)));
    EXPECT_TRUE(testing::SamePixels(PictureOf(2), testing::ExpectedPicture(artwork_, 0b111101)));
    EXPECT_TRUE(table_.Images().IsBuilt(2));
    EXPECT_FALSE(table_.Images().IsBuilt(3));
    EXPECT_EQ(table_.GetPreviewIndex("gone"), 0);
}

TEST_F(PreviewTableTest, looksForTheFilesAgainWhileACarHasNone) {
    // A miss is stored nowhere: `Count` stays 0, and files that turn up later are found by the
    // same question.
    EXPECT_EQ(table_.GetPreviewIndex("late"), -1);
    EXPECT_EQ(table_.GetPreviewIndex("late"), -1);
    EXPECT_EQ(table_.Count(), 0);

    // One tile is enough for an entry; the other five places are black.
    WriteLooseTiles("late", artwork_, "A");
    EXPECT_EQ(table_.GetPreviewIndex("late"), 0);
    EXPECT_TRUE(testing::SamePixels(PictureOf(0), testing::ExpectedPicture(artwork_, 0b000001)));
}

TEST_F(PreviewTableTest, aForgottenNameInAnyLetterCaseGetsANewIndexDrawnFromItsNewFiles) {
    const fixtures::Picture replacement = testing::ArtworkPicture(9);
    // `upper` is not a spelling that gets looked up, so forgetting it has to reach the entries of
    // both `base` and `lower`.
    struct Case {
        const char* what;
        std::string base;
        std::string lower;
        std::string upper;
        bool archive;
    };
    for (const Case& c : {Case{"an archive", "Arch", "arch", "ARCH", true},
                          Case{"loose tiles", "Tile", "tile", "TILE", false}}) {
        SCOPED_TRACE(c.what);
        const auto write = [&](const fixtures::Picture& artwork) {
            if (c.archive) {
                WriteArchive(c.base, fixtures::BuildCarImageArchive(c.base, artwork));
            } else {
                WriteLooseTiles(c.base, artwork);
            }
        };
        write(artwork_);
        const std::string& lower = c.lower;
        const std::int32_t before = table_.GetPreviewIndex(c.base);
        const std::int32_t beforeLower = table_.GetPreviewIndex(lower);
        ASSERT_GE(before, 0);
        ASSERT_GE(beforeLower, 0);
        // Both pictures have to be fetched before the files are replaced. Drawn later they would
        // show the replacement, and the check at the end that a picture is kept would fail.
        EXPECT_TRUE(testing::SamePixels(PictureOf(before), testing::ExpectedPicture(artwork_)));
        EXPECT_TRUE(testing::SamePixels(PictureOf(beforeLower), PictureOf(before)));

        write(replacement);
        table_.ForgetIndex(c.upper);

        for (const std::string& name : {c.base, lower}) {
            const std::int32_t after = table_.GetPreviewIndex(name);
            EXPECT_NE(after, before) << name;
            EXPECT_NE(after, beforeLower) << name;
            ASSERT_GE(after, 0) << name;
            EXPECT_TRUE(
                testing::SamePixels(PictureOf(after), testing::ExpectedPicture(replacement)))
                << name;
        }
        // A picture already given is kept as it was drawn.
        EXPECT_TRUE(testing::SamePixels(PictureOf(before), testing::ExpectedPicture(artwork_)));
    }
}

TEST_F(PreviewTableTest, givesNamesThatDifferOnlyInCaseAnEntryEach) {
    WriteArchive("Car", fixtures::BuildCarImageArchive("CAR", artwork_));

    EXPECT_EQ(table_.GetPreviewIndex("car"), 0);
    EXPECT_EQ(table_.GetPreviewIndex("CAR"), 1);
    EXPECT_EQ(table_.GetPreviewIndex("car"), 0);
    ASSERT_EQ(table_.Count(), 2);
    EXPECT_EQ(table_.Name(1), "CAR");
    EXPECT_TRUE(testing::SamePixels(PictureOf(1), PictureOf(0)));
    EXPECT_TRUE(testing::SamePixels(PictureOf(1), testing::ExpectedPicture(artwork_)));
}

TEST_F(PreviewTableTest, refusesImageNamesThatCouldReachOutsideTheCarImageFolder) {
    const std::string archive = fixtures::BuildCarImageArchive("x", artwork_);
    // This folder is three levels deep, data\intrface\carimage, so `..\..\..\x` climbs to the game
    // folder itself and its trap lies there.
    const std::filesystem::path carImages = fixtures::CarImageFolder();
    // Each name, and where a resolver that trusted it would find a picture archive.
    const std::vector<std::pair<std::string, std::filesystem::path>> cases = {
        {"sub\\x", carImages / "sub" / "xCI.TWT"},
        {"sub/x", carImages / "sub" / "xCI.TWT"},
        {"..\\..\\..\\x", "xCI.TWT"},
        {"..", carImages / "..CI.TWT"},
        {"a..x", carImages / "a..xCI.TWT"},
        {"c:x", carImages / "c:xCI.TWT"},
        {std::string("x\x01", 2), carImages / "x\x01CI.TWT"},
        {"\tx", carImages / "\txCI.TWT"},
        // Names that lead nowhere else, but that Windows takes for a device or cannot hold.
        {"CON.", carImages / "CON.CI.TWT"},
        {"x?y", carImages / "x?yCI.TWT"},
    };
    for (const auto& [name, trap] : cases) {
        SCOPED_TRACE(name);
#ifdef _WIN32
        // Windows allows no file of such a name to lay as a trap; the name is refused all the same.
        if (name.find_first_of(std::string(":\x01\t?", 4)) == std::string::npos && name != "CON.")
#endif
        {
            // Files in place make -1 mean that the name was refused; without them it is the answer
            // for an unknown car too.
            folder_.Write(trap, archive);
            folder_.Write(fixtures::LooseTilePath(name, 'A'), fixtures::BuildLoosePix(""));
        }
        EXPECT_EQ(table_.GetPreviewIndex(name), -1);
        // LoadTile can be called without a lookup, so it has to refuse the name by itself, for
        // either source.
        EXPECT_FALSE(table_.LoadTile(name, 'A', Source::Archive));
        EXPECT_FALSE(table_.LoadTile(name, 'A', Source::LooseTiles));
    }
    EXPECT_EQ(table_.Count(), 0);
}

TEST_F(PreviewTableTest, drawsOnlyWhatAShortLooseTileFileHolds) {
    const auto tiles = fixtures::SplitIntoTiles(artwork_);
    // Pixels start at byte 38 and take two bytes each, so 1000 bytes of them are the first 500
    // pixels.
    folder_.Write(fixtures::LooseTilePath("car", 'A'),
                  fixtures::BuildLoosePix(tiles[0]).substr(0, 38 + 1000));
    // Twenty bytes end before the first pixel, so B stays black like D, E and F, which have no
    // file.
    folder_.Write(fixtures::LooseTilePath("car", 'B'),
                  fixtures::BuildLoosePix(tiles[1]).substr(0, 20));
    WriteLooseTiles("car", artwork_, "C");

    ASSERT_EQ(table_.GetPreviewIndex("car"), 0);
    Picture expected = testing::ExpectedPicture(artwork_, 0b000101);
    BlackOutFrom(expected, 0, 500);
    EXPECT_TRUE(testing::SamePixels(PictureOf(0), expected));
}

TEST_F(PreviewTableTest, readsNoRecordBytesBeyondTheEndOfPixies) {
    // An archive whose "PIXIES.P16" claims to end `lastTileOffset + delta` bytes in, though the
    // whole member follows in the archive.
    const auto cutArchive = [&](const std::string& base, std::ptrdiff_t delta) {
        const std::vector<PixiesRecord> records = fixtures::CarPixiesRecords(base, artwork_);
        fixtures::TwtEntry entry;
        entry.name = fixtures::kPixiesMemberName;
        entry.data = fixtures::BuildPixies(records);
        // Only the claimed size changes; the data stays whole behind it. A reader that went by the
        // end of the file would draw all of F and fail the test. `delta` may be negative to end
        // the member before the tile.
        entry.sizeOverride =
            static_cast<std::uint32_t>(fixtures::PixiesTileOffset(records, 5) + delta);
        return fixtures::TwtBuilder().add(entry).build();
    };

    // Cut 1000 bytes into the last tile: the rest of that tile is black.
    WriteArchive("cut", cutArchive("cut", 1000));
    ASSERT_EQ(table_.GetPreviewIndex("cut"), 0);
    Picture expected = testing::ExpectedPicture(artwork_);
    BlackOutFrom(expected, 5, 500);
    EXPECT_TRUE(testing::SamePixels(PictureOf(0), expected));

    // Cut just before the NUL of the last record's name: the walk ends, that tile is not found.
    WriteArchive("name", cutArchive("name", -17));
    // Sixteen bytes lie between that NUL and the pixels, so an end 17 bytes before the pixels
    // leaves the NUL out. A to E, complete before it, are still drawn.
    ASSERT_EQ(table_.GetPreviewIndex("name"), 1);
    EXPECT_TRUE(testing::SamePixels(PictureOf(1), testing::ExpectedPicture(artwork_, 0b011111)));
}

TEST_F(PreviewTableTest, drawsWhatATruncatedArchiveStillHolds) {
    const std::vector<PixiesRecord> records = fixtures::CarPixiesRecords("car", artwork_);
    const fixtures::TwtBuilder builder = fixtures::TwtBuilder().add(
        std::string(fixtures::kPixiesMemberName), fixtures::BuildPixies(records));
    // Where tile B starts in the file: the member's start plus the tile's offset in it. The 200
    // bytes kept from there are 100 pixels, row 0 and 36 pixels of row 1; A before them is whole.
    const std::size_t tileB = builder.dataOffsets()[0] + fixtures::PixiesTileOffset(records, 1);
    WriteArchive("car", builder.build().substr(0, tileB + 2 * 100));

    ASSERT_EQ(table_.GetPreviewIndex("car"), 0);
    Picture expected = testing::ExpectedPicture(artwork_, 0b000011);
    BlackOutFrom(expected, 1, 100);
    EXPECT_TRUE(testing::SamePixels(PictureOf(0), expected));
}

TEST_F(PreviewTableTest, loadsTheSameTilesOneLetterAtATimeAsInOneWalk) {
    const fixtures::Picture other = testing::ArtworkPicture(2);
    // Another car's full set comes first, so picking records by their letter alone would draw the
    // wrong artwork.
    std::vector<PixiesRecord> records = fixtures::CarPixiesRecords("OTHER", other);
    for (const PixiesRecord& record : RecordsWithout("car", artwork_, 'E')) {
        records.push_back(record);
    }
    for (const PixiesRecord& record : fixtures::CarPixiesRecords("Car", other)) {
        records.push_back(record);  // later duplicates lose, E among them wins
    }
    WriteArchive("car", ArchiveOf(records));
    WriteLooseTiles("car", other);

    ASSERT_EQ(table_.GetPreviewIndex("car"), 0);
    Picture oneLetterAtATime;
    // Each single load has to settle on the same record as the walk for the whole picture,
    // duplicates included.
    for (std::size_t number = 0; number < kTileCount; ++number) {
        const std::optional<Tile> tile =
            table_.LoadTile("car", kTileLetters[number], Source::Archive);
        ASSERT_TRUE(tile);
        PlaceTile(TilePlaceOf(number).x, TilePlaceOf(number).y, *tile, oneLetterAtATime);
    }
    EXPECT_TRUE(testing::SamePixels(PictureOf(0), oneLetterAtATime));

    Picture expected = testing::ExpectedPicture(artwork_, 0b101111);
    const Picture otherE = testing::ExpectedPicture(other, 0b010000);
    for (std::size_t i = 0; i < expected.bgr.size(); ++i) {
        // The two pictures light different tiles and black is 0, so OR joins them without mixing
        // colours.
        expected.bgr[i] |= otherE.bgr[i];
    }
    EXPECT_TRUE(testing::SamePixels(PictureOf(0), expected));
}

TEST_F(PreviewTableTest, loadsOneLooseTileFromItsPixels) {
    const auto tiles = fixtures::SplitIntoTiles(artwork_);
    WriteLooseTiles("car", artwork_, "CF");

    const std::optional<Tile> tile = table_.LoadTile("car", 'f', Source::LooseTiles);
    ASSERT_TRUE(tile);
    EXPECT_EQ(std::string(tile->begin(), tile->end()), tiles[5]);
    // A has no file, G is no tile letter, and C exists only as a loose file, to which a request
    // for the archive does not fall back.
    EXPECT_FALSE(table_.LoadTile("car", 'A', Source::LooseTiles));
    EXPECT_FALSE(table_.LoadTile("car", 'G', Source::LooseTiles));
    EXPECT_FALSE(table_.LoadTile("car", 'C', Source::Archive));
}

}  // namespace
}  // namespace gh
