/*
 * Checks the steps from tile bytes to pictures: TileFrom cuts a tile out of a byte string,
 * PlaceTile turns its two-byte pixels into BGR and draws them at a place, and ImageList hands
 * pictures out by index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures/Tiles.h"
#include "previews/ImageList.h"
#include "previews/PreviewTestSupport.h"
#include "previews/TileDecoding.h"

namespace gh {
namespace {

Tile TileOf(const std::string& bytes) {
    return TileFrom(bytes, 0);
}

TEST(PlaceTile, turnsEachFourBitValueIntoSixteenTimesIt) {
    std::string bytes;
    for (int i = 0; i < kTileSide * kTileSide; ++i) {
        bytes += "\x1F\xA5";
    }
    Picture picture;
    PlaceTile(0, 0, TileOf(bytes), picture);

    const std::uint8_t* pixel = picture.bgr.data() + Picture::Offset(63, 63);
    EXPECT_EQ(pixel[0], 0x50);  // blue
    EXPECT_EQ(pixel[1], 0xA0);  // green
    EXPECT_EQ(pixel[2], 0xF0);  // red, the high nibble of the first byte unused
    // The tile repeats one pixel value throughout, so the first pixel must equal the last.
    EXPECT_TRUE(std::equal(picture.bgr.begin(), picture.bgr.begin() + 3, pixel));
}

TEST(PlaceTile, drawsEachLetterAtItsPlaceAndNothingElse) {
    const fixtures::Picture artwork = testing::ArtworkPicture();
    const auto tiles = fixtures::SplitIntoTiles(artwork);
    for (std::size_t number = 0; number < kTileCount; ++number) {
        SCOPED_TRACE(kTileLetters[number]);
        Picture picture;
        const TilePlace place = TilePlaceOf(number);
        PlaceTile(place.x, place.y, TileOf(tiles[number]), picture);
        // The mask for one tile expects the other five black, so a pixel drawn outside its place
        // fails too.
        EXPECT_TRUE(testing::SamePixels(
            picture, testing::ExpectedPicture(artwork, std::bitset<6>(1u << number))));
    }
}

TEST(PlaceTile, leavesOutPixelsBeyondThePicture) {
    const std::string white(kTileBytes, '\xFF');
    Picture picture;
    PlaceTile(Picture::kWidth - 10, Picture::kHeight - 5, TileOf(white), picture);
    // From -60, only the tile's columns and rows 60 to 63 fall inside, landing on 0 to 3.
    PlaceTile(-60, -60, TileOf(white), picture);

    const auto lit = std::count(picture.bgr.begin(), picture.bgr.end(), 0xF0);
    // 50 pixels at one corner and 16 at the other, three bytes each, make 198.
    EXPECT_EQ(lit, (10 * 5 + 4 * 4) * 3);
    EXPECT_EQ(picture.bgr[Picture::Offset(Picture::kWidth - 1, Picture::kHeight - 1)], 0xF0);
    EXPECT_EQ(picture.bgr[Picture::Offset(3, 3)], 0xF0);
}

TEST(TileFrom, fillsWhatTheSourceDoesNotHoldWithZeros) {
    const std::string source = "xx" + std::string(100, '\x7E');
    // Skips the two leading bytes, so the 100 after them fill the tile's start. Offset 500 below
    // lies past the source's 102 bytes and gives a tile of zeros instead of an error.
    const Tile tile = TileFrom(source, 2);
    EXPECT_TRUE(std::all_of(tile.begin(), tile.begin() + 100, [](auto b) { return b == 0x7E; }));
    EXPECT_TRUE(std::all_of(tile.begin() + 100, tile.end(), [](auto b) { return b == 0; }));

    const Tile beyond = TileFrom(source, 500);
    EXPECT_TRUE(std::all_of(beyond.begin(), beyond.end(), [](auto b) { return b == 0; }));
}

TEST(ImageList, handsOutEachPictureAsItsBgrBytes) {
    ImageList images;
    Picture first;
    first.bgr[0] = 7;
    Picture second;
    // Pixel (191, 127) is the last one and 2 its red channel, so this is the byte `back()` must
    // return.
    second.bgr[Picture::Offset(191, 127) + 2] = 9;
    EXPECT_EQ(images.Add(first), 0);
    EXPECT_EQ(images.Add(second), 1);

    ASSERT_EQ(images.Count(), 2);
    EXPECT_EQ(images.Bgr(0).size(), std::size_t{Picture::kRowBytes * Picture::kHeight});
    EXPECT_EQ(images.Bgr(0)[0], 7);
    EXPECT_EQ(images.Bgr(1).back(), 9);
    EXPECT_THROW(images.At(2), std::out_of_range);
    EXPECT_THROW(images.At(-1), std::out_of_range);
}

}  // namespace
}  // namespace gh
