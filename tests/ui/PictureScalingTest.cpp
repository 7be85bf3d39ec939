#include "ui/PictureScaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace gh {
namespace {

// Pixel (x, y) of a scaled picture: blue, green, red.
const std::uint8_t* At(const ScaledPicture& scaled, int x, int y) {
    return scaled.bgr.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(scaled.size.width) +
            static_cast<std::size_t>(x)) *
               3;
}

Picture Painted(void (*paint)(int x, int y, std::uint8_t* pixel)) {
    Picture picture;
    for (int y = 0; y < Picture::kHeight; ++y) {
        for (int x = 0; x < Picture::kWidth; ++x) {
            paint(x, y, picture.bgr.data() + Picture::Offset(x, y));
        }
    }
    return picture;
}

TEST(PictureScalingTest, TheFrameGrowsWithTheScreenAndIsThePictureAt96Dpi) {
    const struct {
        int dpi, width, height;
    } cases[] = {{96, 192, 128},  {120, 240, 160}, {144, 288, 192},
                 {192, 384, 256}, {72, 144, 96},   {110, 220, 147}};
    for (const auto& c : cases) {
        const FrameSize size = PictureFrameSize(c.dpi);
        EXPECT_EQ(size.width, c.width) << c.dpi << " dpi";
        EXPECT_EQ(size.height, c.height) << c.dpi << " dpi";
    }
}

TEST(PictureScalingTest, At96DpiThePixelsAreThePicturesOwn) {
    const Picture picture = Painted([](int x, int y, std::uint8_t* pixel) {
        pixel[0] = static_cast<std::uint8_t>(x * 7 + y * 13);
        pixel[1] = static_cast<std::uint8_t>((x ^ y) * 31);
        pixel[2] = static_cast<std::uint8_t>(x * y);
    });
    const ScaledPicture scaled = PictureAtDpi(picture, 96);
    EXPECT_EQ(scaled.size.width, Picture::kWidth);
    EXPECT_EQ(scaled.size.height, Picture::kHeight);
    EXPECT_TRUE(
        std::equal(scaled.bgr.begin(), scaled.bgr.end(), picture.bgr.begin(), picture.bgr.end()));
}

// Weights summing to other than one would show as a tint; a half-pixel shift or a wrong scale as
// a ramp drawn off its place; a nearest-pixel copy as steps.
TEST(PictureScalingTest, ScaledPicturesKeepFlatColoursAndFollowARampSmoothly) {
    const Picture flat = Painted([](int, int, std::uint8_t* pixel) {
        pixel[0] = 17;
        pixel[1] = 130;
        pixel[2] = 251;
    });
    // Red grows one step a pixel across, green down.
    const Picture ramp = Painted([](int x, int y, std::uint8_t* pixel) {
        pixel[0] = 0;
        pixel[1] = static_cast<std::uint8_t>(y);
        pixel[2] = static_cast<std::uint8_t>(x);
    });
    for (const int dpi : {72, 120, 144, 192}) {
        const ScaledPicture flatScaled = PictureAtDpi(flat, dpi);
        const FrameSize size = PictureFrameSize(dpi);
        ASSERT_EQ(flatScaled.size.width, size.width);
        ASSERT_EQ(flatScaled.size.height, size.height);
        ASSERT_EQ(flatScaled.bgr.size(), static_cast<std::size_t>(size.width * size.height * 3));
        for (std::size_t i = 0; i < flatScaled.bgr.size(); i += 3) {
            ASSERT_EQ(flatScaled.bgr[i], 17) << dpi << " dpi, pixel " << i / 3;
            ASSERT_EQ(flatScaled.bgr[i + 1], 130) << dpi << " dpi, pixel " << i / 3;
            ASSERT_EQ(flatScaled.bgr[i + 2], 251) << dpi << " dpi, pixel " << i / 3;
        }

        const ScaledPicture rampScaled = PictureAtDpi(ramp, dpi);
        const double across = static_cast<double>(Picture::kWidth) / size.width;
        const double downwards = static_cast<double>(Picture::kHeight) / size.height;
        int inBetween = 0;
        // Away from the edges, where the ramp is not held at its end values.
        for (int y = 2; y < size.height - 2; ++y) {
            for (int x = 2; x < size.width - 2; ++x) {
                const double red = (x + 0.5) * across - 0.5;
                const double green = (y + 0.5) * downwards - 0.5;
                ASSERT_LE(std::abs(At(rampScaled, x, y)[2] - red), 0.51) << dpi << " dpi, " << x;
                ASSERT_LE(std::abs(At(rampScaled, x, y)[1] - green), 0.51) << dpi << " dpi, " << y;
            }
        }
        // Enlarged, neighbours differ by less than a source step: no pixel is just repeated
        // from its nearest source pixel, and some land between two source values.
        for (int x = 1; dpi > 96 && x < size.width; ++x) {
            const int step = At(rampScaled, x, 0)[2] - At(rampScaled, x - 1, 0)[2];
            ASSERT_GE(step, 0) << dpi << " dpi, " << x;
            ASSERT_LE(step, 1) << dpi << " dpi, " << x;
            inBetween += step == 0 ? 1 : 0;
        }
        if (dpi > 96) {
            EXPECT_GT(inBetween, 0) << dpi << " dpi";
        }
    }
}

// A hard edge becomes a short blend, never a ring: no value beyond the two colours, and the
// picture's corners keep theirs.
TEST(PictureScalingTest, AnEdgeBlendsBetweenItsTwoColoursOnly) {
    const Picture halves = Painted([](int x, int, std::uint8_t* pixel) {
        const std::uint8_t value = x < Picture::kWidth / 2 ? 0 : 255;
        pixel[0] = pixel[1] = pixel[2] = value;
    });
    for (const int dpi : {120, 144, 192}) {
        const ScaledPicture scaled = PictureAtDpi(halves, dpi);
        const int middle = scaled.size.width / 2;
        int blended = 0;
        for (int x = 0; x < scaled.size.width; ++x) {
            const int value = At(scaled, x, scaled.size.height - 1)[1];
            if (x + 3 < middle) {
                ASSERT_EQ(value, 0) << dpi << " dpi, " << x;
            } else if (x > middle + 3) {
                ASSERT_EQ(value, 255) << dpi << " dpi, " << x;
            } else if (x > 0) {
                ASSERT_GE(value, At(scaled, x - 1, scaled.size.height - 1)[1]) << dpi << " dpi";
                blended += value > 0 && value < 255 ? 1 : 0;
            }
        }
        EXPECT_GT(blended, 0) << dpi << " dpi";
    }
}

}  // namespace
}  // namespace gh
