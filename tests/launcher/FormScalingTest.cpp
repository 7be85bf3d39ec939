/*
 * Checks how design sizes, made for 96 dots per inch, become pixels on a denser screen. Single
 * lengths are rounded to the nearest pixel; rectangles and font heights are then expected to agree
 * with that same rounding.
 */
#include "form/FormScaling.h"

#include <gtest/gtest.h>

#include "form/LauncherForm.h"

namespace launcher {
namespace {

TEST(FormScalingTest, LengthsGrowWithTheScreensDotsPerInchToTheNearestPixel) {
    struct Case {
        int pixels;
        int dpi;
        int expected;
    };
    for (const Case& c : {
             Case{370, 96, 370},
             Case{370, 144, 555},
             Case{450, 144, 675},
             Case{13, 144, 20},  // 19.5: halves round up
             Case{13, 120, 16},  // 16.25
             Case{13, 192, 26},
             Case{5, 144, 8},
             Case{-5, 144, -8},  // and away from zero below it
             Case{0, 144, 0},
         }) {
        SCOPED_TRACE(std::to_string(c.pixels) + " at " + std::to_string(c.dpi) + " dpi");
        EXPECT_EQ(ScaledToDpi(c.pixels, c.dpi), c.expected);
    }
}

// Left and right edges are scaled and the width is their difference. At 120 dpi an edge at 350
// lands on 437.5, so 438, whatever the label's width.
TEST(FormScalingTest, RectanglesScaleTheirEdgesSoSharedEdgesStayShared) {
    const LauncherFormDescription& form = LauncherForm();
    for (int dpi : {96, 120, 144, 168, 192}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        // Four labels end at x = 350 as designed, each with its own width: scaling widths instead
        // of edges would leave them ragged by a pixel.
        for (std::size_t i = 1; i < form.labels.size(); ++i) {
            ASSERT_EQ(form.labels[i].bounds.Right(), 350);
            EXPECT_EQ(ScaledToDpi(form.labels[i].bounds, dpi).Right(), ScaledToDpi(350, dpi));
        }
        // The picture's edges are 5 and 5 + 360 = 365 across, and 5 + 440 = 445 at the bottom.
        const Bounds picture = ScaledToDpi(form.picture.bounds, dpi);
        EXPECT_EQ(picture.left, ScaledToDpi(5, dpi));
        EXPECT_EQ(picture.Right(), ScaledToDpi(365, dpi));
        EXPECT_EQ(picture.top + picture.height, ScaledToDpi(445, dpi));
    }
    // At one and a half times, 336 becomes 504 and the right edge 350 becomes 525, leaving a width
    // of 21.
    const Bounds close = ScaledToDpi(Bounds{336, 16, 14, 24}, 144);
    EXPECT_EQ(close.left, 504);
    EXPECT_EQ(close.top, 24);
    EXPECT_EQ(close.width, 21);
    EXPECT_EQ(close.height, 36);
}

TEST(FormScalingTest, FontsKeepFamilyAndWeightAndGrowInHeight) {
    const FontDescription scaled = ScaledToDpi(FontDescription{"Tahoma", 13, true}, 144);
    EXPECT_EQ(scaled.family, "Tahoma");
    // 13 * 1.5 is 19.5, rounded up as for lengths.
    EXPECT_EQ(scaled.height, 20);
    EXPECT_TRUE(scaled.bold);
}

}  // namespace
}  // namespace launcher
