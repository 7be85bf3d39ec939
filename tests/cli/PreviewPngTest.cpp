// Preview PNGs read back by libpng: an independent decoder must see the very pixels that went in,
// and the file must be compressed.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/PreviewPng.h"

namespace gh::cli {
namespace {

// Encodes made-up pictures with PngFromBgr and checks the result with libpng and zlib. Decode
// turns a PNG back into pixels for the exact comparison, while ImageData takes out the compressed
// stream for the comparison of sizes. The encoder takes blue, green, red and libpng is asked for
// red, green, blue, so the two buffers differ in channel order. ShadedPreview supplies the
// pictures for the size tests, the same on each run.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

Decoded Decode(const std::string& file) {
    png_image image{};
    // libpng's simplified reader refuses an image whose version is not set beforehand.
    image.version = PNG_IMAGE_VERSION;
    Decoded decoded;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        ADD_FAILURE() << image.message;
        return decoded;
    }
    // Must be set between the two read calls: the first fills in the size, and both PNG_IMAGE_SIZE
    // and the second go by this format.
    image.format = PNG_FORMAT_RGB;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    // The row stride of 0 means rows packed without gaps, as the comparison by plain index needs.
    if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << image.message;
    }
    return decoded;
}

TEST(PreviewPng, LibpngReadsBackTheSamePixels) {
    // A row of 7 pixels takes 21 bytes, no multiple of four, so padding wrongly assumed at row
    // ends would show.
    for (auto [width, height] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{192, 128}}) {
        std::vector<std::uint8_t> bgr(static_cast<std::size_t>(width) * height * 3);
        for (std::size_t i = 0; i < bgr.size(); ++i) {
            // Neighbouring bytes differ, so swapped channels are noticed: the first pixel is 0, 7,
            // 14 and the second 22, 29, 36.
            bgr[i] = static_cast<std::uint8_t>(i * 7 + i / 3);
        }
        Decoded decoded = Decode(PngFromBgr(width, height, bgr.data()));
        ASSERT_EQ(decoded.width, width);
        ASSERT_EQ(decoded.height, height);
        ASSERT_EQ(decoded.rgb.size(), bgr.size());
        for (std::size_t i = 0; i < bgr.size(); i += 3) {
            ASSERT_EQ(decoded.rgb[i], bgr[i + 2]) << width << "x" << height << " at " << i;
            ASSERT_EQ(decoded.rgb[i + 1], bgr[i + 1]);
            ASSERT_EQ(decoded.rgb[i + 2], bgr[i]);
        }
    }
}

constexpr int kWidth = 192;
constexpr int kHeight = 128;

// A preview of smooth shading, as car pictures mostly are, with the speckles of a dithered
// 16-bit picture where `speckled`.
std::vector<std::uint8_t> ShadedPreview(bool speckled) {
    std::vector<std::uint8_t> bgr(static_cast<std::size_t>(kWidth) * kHeight * 3);
    // A fixed start makes the speckles the same on each run, so the sizes compared do not vary.
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* pixel = &bgr[(static_cast<std::size_t>(y) * kWidth + x) * 3];
            noise = noise * 1103515245 + 12345;
            const int speckle = speckled ? static_cast<int>((noise >> 16) & 7) : 0;
            // The masks leave 5, 6 and 5 bits, as in a 16-bit picture. The speckle is added first,
            // so it can lift a value to the next step: 13 gives 8, but 13 + 7 gives 16.
            pixel[0] = static_cast<std::uint8_t>((x + speckle) & 0xF8);
            pixel[1] = static_cast<std::uint8_t>((y * 2 + speckle) & 0xFC);
            pixel[2] = static_cast<std::uint8_t>(((x + y) / 2 + speckle) & 0xF8);
        }
    }
    return bgr;
}

// The compressed image data of a PNG file: its IDAT chunks' contents, joined.
std::string ImageData(const std::string& png) {
    std::string data;
    // Skips the 8-byte signature. A chunk has 12 bytes besides its contents: length, type and
    // checksum. IHDR with its 13 bytes thus puts the next chunk at 8 + 12 + 13 = 33.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(png[at + i]); };
        const std::size_t length =
            (std::size_t{byte(0)} << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
        if (std::string_view(png).substr(at + 4, 4) == "IDAT") {
            data += png.substr(at + 8, length);
        }
        at += 12 + length;
    }
    return data;
}

TEST(PreviewPng, IsCompressed) {
    const std::vector<std::uint8_t> bgr = ShadedPreview(false);
    EXPECT_LT(PngFromBgr(kWidth, kHeight, bgr.data()).size(), bgr.size() / 4);
}

// The filtered scanlines are deflated as tightly as zlib's best does it.
TEST(PreviewPng, CompressesAsWellAsZlib) {
    for (bool speckled : {false, true}) {
        const std::vector<std::uint8_t> bgr = ShadedPreview(speckled);
        const std::string data = ImageData(PngFromBgr(kWidth, kHeight, bgr.data()));
        // Each row has one filter byte before its pixels: (192 * 3 + 1) * 128 = 73856 bytes.
        std::vector<Bytef> scanlines(static_cast<std::size_t>(kWidth * 3 + 1) * kHeight);
        uLongf scanlineSize = scanlines.size();
        ASSERT_EQ(uncompress(scanlines.data(), &scanlineSize,
                             reinterpret_cast<const Bytef*>(data.data()), data.size()),
                  Z_OK);
        std::vector<Bytef> best(compressBound(scanlineSize));
        uLongf bestSize = best.size();
        // Level 9 gets the scanlines as the encoder filtered them, so the choice of filters plays
        // no part and just the deflating is compared.
        ASSERT_EQ(compress2(best.data(), &bestSize, scanlines.data(), scanlineSize, 9), Z_OK);
        EXPECT_LE(data.size(), bestSize) << (speckled ? "speckled" : "smooth");
    }
}

}  // namespace
}  // namespace gh::cli
