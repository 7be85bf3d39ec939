// Preview PNGs read back by libpng: an independent decoder must see the very pixels that went in,
// and the file must be compressed.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "PreviewPng.h"

namespace gh::cli {
namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

Decoded Decode(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Decoded decoded;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        ADD_FAILURE() << image.message;
        return decoded;
    }
    image.format = PNG_FORMAT_RGB;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << image.message;
    }
    return decoded;
}

TEST(PreviewPng, LibpngReadsBackTheSamePixels) {
    for (auto [width, height] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{192, 128}}) {
        std::vector<std::uint8_t> bgr(static_cast<std::size_t>(width) * height * 3);
        for (std::size_t i = 0; i < bgr.size(); ++i) {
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

TEST(PreviewPng, IsCompressed) {
    // A preview of smooth shading, as car pictures mostly are.
    constexpr int kWidth = 192;
    constexpr int kHeight = 128;
    std::vector<std::uint8_t> bgr(static_cast<std::size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* pixel = &bgr[(static_cast<std::size_t>(y) * kWidth + x) * 3];
            pixel[0] = static_cast<std::uint8_t>(x);
            pixel[1] = static_cast<std::uint8_t>(y * 2);
            pixel[2] = static_cast<std::uint8_t>((x + y) / 2);
        }
    }
    EXPECT_LT(PngFromBgr(kWidth, kHeight, bgr.data()).size(), bgr.size() / 4);
}

}  // namespace
}  // namespace gh::cli
