/*
 * Makes the test artwork, computes the picture that should come of it, and compares two pictures.
 * The expected one is worked out without PlaceTile, so a mistake there cannot cancel itself out.
 */
#include "previews/PreviewTestSupport.h"

#include <cstdint>

namespace gh::testing {

fixtures::Picture ArtworkPicture(int seed) {
    fixtures::Picture picture(Picture::kWidth, Picture::kHeight);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The casts keep the low eight bits, so (64, 0) wraps to the same first value as (0,
            // 0); the `x / 64` term sets them apart, 80 against 0 in the second.
            picture.at(x, y) = {static_cast<std::uint8_t>(x * 16 + seed * 48),
                                static_cast<std::uint8_t>(y * 16 + x / 64 * 80),
                                static_cast<std::uint8_t>((x + y) * 32 + y / 64 * 16)};
        }
    }
    return picture;
}

Picture ExpectedPicture(const fixtures::Picture& artwork, std::bitset<6> drawn) {
    Picture expected;
    for (int y = 0; y < Picture::kHeight; ++y) {
        for (int x = 0; x < Picture::kWidth; ++x) {
            // Pixel (70, 100) lies in row 1, column 1 of the tiles: 1 * 3 + 1 = 4, the letter E.
            if (!drawn[static_cast<std::size_t>(y / 64 * 3 + x / 64)]) {
                continue;
            }
            const fixtures::Rgb colour = fixtures::Quantised(artwork.at(x, y));
            std::uint8_t* pixel = expected.bgr.data() + Picture::Offset(x, y);
            pixel[0] = colour.b;
            pixel[1] = colour.g;
            pixel[2] = colour.r;
        }
    }
    return expected;
}

::testing::AssertionResult SamePixels(const Picture& actual, const Picture& expected) {
    if (actual.bgr.size() != expected.bgr.size()) {
        return ::testing::AssertionFailure() << "picture holds " << actual.bgr.size() << " bytes";
    }
    for (std::size_t i = 0; i < actual.bgr.size(); ++i) {
        if (actual.bgr[i] != expected.bgr[i]) {
            // Byte 580, for example, is channel 1 of pixel 193, which is (1, 1).
            const std::size_t pixel = i / 3;
            return ::testing::AssertionFailure()
                   << "pixel (" << pixel % Picture::kWidth << ", " << pixel / Picture::kWidth
                   << ") channel " << i % 3 << " (0 blue, 1 green, 2 red) is " << int(actual.bgr[i])
                   << ", expected " << int(expected.bgr[i]);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace gh::testing
