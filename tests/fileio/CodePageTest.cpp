/*
 * Converts between Windows-1252 and UTF-8 both ways, and expects no value for text that is
 * malformed or has no place in the code page.
 */
#include <gtest/gtest.h>

#include "fileio/CodePage.h"

namespace gh {
namespace {

TEST(CodePage, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    std::optional<std::string> back = Utf8ToWindows1252(Windows1252ToUtf8(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(CodePage, KnownCharacters) {
    // Byte 0x81 has no character in Windows-1252; it becomes U+0081, which lets every byte
    // round-trip.
    EXPECT_EQ(Windows1252ToUtf8("\x80 \xFC \x81 \x9F"), "\xE2\x82\xAC \xC3\xBC \xC2\x81 \xC5\xB8");
    EXPECT_EQ(Utf8ToWindows1252("M\xC3\xBCller"), "M\xFCller");
    EXPECT_FALSE(Utf8ToWindows1252("\xE4\xB8\xAD").has_value());  // not in the code page
    EXPECT_FALSE(Utf8ToWindows1252("\xFC").has_value());          // not UTF-8
    EXPECT_FALSE(Utf8ToWindows1252("\xC1\xBF").has_value());      // overlong
}

}  // namespace
}  // namespace gh
