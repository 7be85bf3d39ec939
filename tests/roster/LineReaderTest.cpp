/*
 * Checks how lines are cut from a file and how a value is separated from its comment. Bytes in
 * memory serve for the small cases, and a real file for lines that cross the input buffer. The end
 * of input arrives as an exception, so callers need IsEndOfFile() to tell it from a failed read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/LineReader.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

struct LinesCase {
    std::string bytes;
    std::vector<std::string> lines;  // what ReadLine returns before it fails
};

class ReadLineCases : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ReadLineCases, ReturnsEachLineThenFailsWithEndOfFile) {
    InputFile file = InputFile::FromBytes(GetParam().bytes, "t.txt");
    for (const std::string& expected : GetParam().lines) {
        EXPECT_EQ(ReadLine(file), expected);
    }
    // With the listed lines used up, one more call must throw; a throw that comes too early leaves
    // the loop above and fails the test.
    try {
        ReadLine(file);
        FAIL() << "no end of file";
    } catch (const FileError& error) {
        EXPECT_TRUE(IsEndOfFile(error));
        EXPECT_EQ(error.Cause(), FileCause::None);
        EXPECT_EQ(error.SystemError(), 0);
        EXPECT_EQ(error.FileName(), "EOF");
    }
}

INSTANTIATE_TEST_SUITE_P(
    LineReader, ReadLineCases,
    ::testing::Values(LinesCase{"abc", {"abc"}},        // last line without LF
                      LinesCase{"\r\n\r\n", {"", ""}},  // blank lines are not the end
                      LinesCase{"a\rb\n", {"ab"}},      // CR dropped anywhere
                      LinesCase{"one\ntwo\r\n\nx", {"one", "two", "", "x"}}, LinesCase{"", {}},
                      LinesCase{"\r\r", {}},  // only CRs before the end: nothing entered the line
                      LinesCase{"\xE9t\xE9\n", {"\xE9t\xE9"}}));  // bytes pass unconverted

TEST(LineReader, LeavesThePositionJustPastTheLineItRead) {
    InputFile file = InputFile::FromBytes("first\r\nsecond\nthird", "t.txt");
    ReadLine(file);
    // "first" with CR and LF is 7 bytes and "second" with LF another 7, giving 14: dropped CRs
    // still count in the position.
    EXPECT_EQ(file.Tell(), 7u);
    ReadLine(file);
    EXPECT_EQ(file.Tell(), 14u);
    file.Seek(7);
    EXPECT_EQ(ReadLine(file), "second");
    ReadLine(file);
    // "third" has no LF, so the position stops at the end of the bytes, 14 + 5.
    EXPECT_EQ(file.Tell(), 19u);
}

TEST(LineReader, ReadsPastTheInputBufferOnARealFile) {
    // Lines straddling the file layer's buffer must come out whole.
    std::string bytes;
    // The lines run from 8 to 12 bytes as the numbers grow, 228890 bytes in all.
    for (int i = 0; i < 20000; ++i) {
        bytes += "line " + std::to_string(i) + "\r\n";
    }
    testing::TempFolder folder;
    folder.Write("t.txt", bytes);
    InputFile file(folder.Path() / "t.txt", "t.txt");
    for (int i = 0; i < 20000; ++i) {
        ASSERT_EQ(ReadLine(file), "line " + std::to_string(i));
    }
}

TEST(LineReader, EndOfFileIsTellableFromOtherErrors) {
    EXPECT_FALSE(IsEndOfFile(FileError::FromSystem(5, "data\\opponent.txt", "read")));
    // FileCause::EndOfFile does not count: the signal from ReadLine() has cause None and the name
    // "EOF".
    EXPECT_FALSE(IsEndOfFile(FileError(FileCause::EndOfFile, 0, "x.c2c", "read")));
}

TEST(StripComment, GivesTheValueBeforeAComment) {
    struct Case {
        std::string line;
        std::string value;
    };
    // The cut falls one character before the first "//", then white space is trimmed at both ends:
    // "ab// comment" loses its b, while a lone "/" cuts nothing.
    for (const Case& c : std::vector<Case>{
             {"a // comment", "a"},
             {"ab// comment", "a"},  // the character before "//" goes with it
             {"   // only a comment", ""},
             {"a//", ""},
             {"//", ""},
             {"// Opponent 3", ""},
             {"  \tplain value \v\f ", "plain value"},
             {"Falcon GT    // the fast one", "Falcon GT"},
             {"x / y // z", "x / y"},
             {"", ""},
         }) {
        EXPECT_EQ(StripComment(c.line), c.value) << '"' << c.line << '"';
    }
}

}  // namespace
}  // namespace gh
