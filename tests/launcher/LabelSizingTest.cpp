/*
 * Checks that a label takes exactly the width and height of its text while the edge named by its
 * alignment stays where it was designed. The top never moves, so a change in height shows at the
 * bottom.
 */
#include "form/LabelSizing.h"

#include <gtest/gtest.h>

namespace launcher {
namespace {

// Compared field by field, so a failure shows which side is off.
void ExpectBounds(const Bounds& actual, const Bounds& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

TEST(LabelSizingTest, LabelTakesItsTextsSizeAndKeepsItsAlignedEdge) {
    struct Case {
        const char* what;
        TextAlignment alignment;
        int textWidth;
        int textHeight;
        Bounds expected;
    };
    // As designed: 274..350 across, 16 high, at 389 ("Install Tracks").
    const Bounds placed{274, 389, 76, 16};
    // The fixed right edge is 274 + 76 = 350, so a width of 90 starts at 260. The middle is 274 +
    // 38 = 312, so a centred width of 36 starts at 294 and one of 100 at 262.
    for (const Case& c : {
             Case{"right, wider text grows to the left",
                  TextAlignment::RightJustify,
                  90,
                  17,
                  {260, 389, 90, 17}},
             Case{"right, narrower text shrinks to the right",
                  TextAlignment::RightJustify,
                  10,
                  22,
                  {340, 389, 10, 22}},
             Case{"left keeps its left edge",
                  TextAlignment::LeftJustify,
                  90,
                  13,
                  {274, 389, 90, 13}},
             Case{"centred keeps its middle", TextAlignment::Center, 36, 16, {294, 389, 36, 16}},
             Case{"centred, wider text", TextAlignment::Center, 100, 16, {262, 389, 100, 16}},
         }) {
        SCOPED_TRACE(c.what);
        ExpectBounds(SizedToText(placed, c.alignment, c.textWidth, c.textHeight), c.expected);
    }
}

}  // namespace
}  // namespace launcher
