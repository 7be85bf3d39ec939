/*
 * Checks that copies of a SharedText refer to one buffer until one is given other text, while
 * equality goes by the bytes whichever buffer holds them.
 */
#include <gtest/gtest.h>

#include <string>

#include "roster/SharedText.h"

namespace gh {
namespace {

TEST(SharedText, CopiesShareOneBufferUntilOneIsGivenOtherText) {
    const SharedText text("Car: Viper\r\n");
    SharedText copy = text;
    const SharedText other = copy;
    EXPECT_TRUE(copy.SharesBufferWith(text));
    EXPECT_EQ(copy.Data(), text.Data());

    // Only copy may move to a new buffer here; text and other must go on sharing the first, its
    // bytes unchanged.
    copy = std::string("Car: Mamba\r\n");
    EXPECT_FALSE(copy.SharesBufferWith(text));
    EXPECT_EQ(copy, "Car: Mamba\r\n");
    EXPECT_EQ(text, "Car: Viper\r\n");
    EXPECT_TRUE(other.SharesBufferWith(text));
    EXPECT_EQ(other, "Car: Viper\r\n");

    // The same bytes made anew are a buffer of their own, and equal all the same.
    const SharedText same(std::string_view("Car: Viper\r\n"));
    EXPECT_FALSE(same.SharesBufferWith(text));
    EXPECT_EQ(same, text);
    EXPECT_NE(same, copy);
}

TEST(SharedText, EmptyTextHoldsNoBufferAndReadsAsEmpty) {
    const SharedText none;
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.View(), "");
    EXPECT_EQ(none, SharedText(""));
    // With size 0 the fill callback must not run: FAIL() would fail the test.
    EXPECT_EQ(SharedText::Made(0, [](char*) { FAIL() << "nothing to fill"; }), none);
}

}  // namespace
}  // namespace gh
