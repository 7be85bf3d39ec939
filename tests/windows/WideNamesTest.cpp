/*
 * Checks Windows-1252 conversion in both directions, including that text outside the code page
 * gives no value.
 */
#include <gtest/gtest.h>

#include "fileio/CodePage.h"

namespace gh {
namespace {

TEST(WideNames, EveryByteRoundTripsAsOneWideCharacter) {
    std::string all;
    // Includes bytes the code page leaves unassigned, such as 0x81, which must survive too.
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    std::wstring wide = Windows1252ToWide(all);
    ASSERT_EQ(wide.size(), all.size());
    EXPECT_EQ(WideToWindows1252(wide), all);
}

TEST(WideNames, CharactersAreTheCodePagesOwn) {
    EXPECT_EQ(Windows1252ToWide("\x80uro \xC9t\xE9 \x81 \x9F"),
              L"\u20ACuro \u00C9t\u00E9 \u0081 \u0178");
    EXPECT_EQ(WideToWindows1252(L"\u0160koda \u2122"), "\x8Akoda \x99");
    EXPECT_FALSE(WideToWindows1252(L"\u65E5").has_value());  // not in the code page
    EXPECT_FALSE(WideToWindows1252(std::wstring(1, static_cast<wchar_t>(0xD83D))).has_value());
}

}  // namespace
}  // namespace gh
