/*
 * Checks how text is made printable: control bytes, and bytes the caller names, become \x and two
 * capital hex digits, while the rest passes unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/QuotedText.h"

namespace gh {
namespace {

TEST(QuotedText, EscapesControlBytesAndWhatIsAskedAndNothingElse) {
    struct Case {
        std::string text;
        std::string alsoEscaped;
        std::string escaped;
    };
    for (const Case& c : std::vector<Case>{
             {"Falcon GT", "", "Falcon GT"},
             {std::string("\x01\x1B[2J\x7F\0", 7), "", "\\x01\\x1B[2J\\x7F\\x00"},
             {"tab\tline\r\n", "", "tab\\x09line\\x0D\\x0A"},
             // Code page bytes and UTF-8 pass as they are.
             {"Caf\xE9 \xC3\xA9 \x80\x9D", "", "Caf\xE9 \xC3\xA9 \x80\x9D"},
             {"a\\b", "", "a\\b"},
             {"a\\b\t", "\\", "a\\x5Cb\\x09"},
         }) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        EXPECT_EQ(EscapedText(c.text, c.alsoEscaped), c.escaped);
    }
    // Quoting adds the outer double quotes; the backslash stays single, and byte 7 becomes the
    // four characters \x07.
    EXPECT_EQ(Quoted("a\\b\x07"), "\"a\\b\\x07\"");
}

}  // namespace
}  // namespace gh
