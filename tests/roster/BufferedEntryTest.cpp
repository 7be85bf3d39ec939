// The one-pass reading of an entry from the file's buffer must give what reading it line by line
// gives, wherever its bytes stand against the blocks it looks at, and leave alone what it cannot
// read that way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/InputFile.h"
#include "harness/PlainEntryParser.h"
#include "roster/BufferedEntry.h"
#include "roster/LineReader.h"
#include "roster/OpponentParser.h"

namespace gh {
namespace {

// Puts the ending after the last line too, so other text can follow the result directly.
std::string Joined(const std::vector<std::string>& lines, const std::string& ending) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + ending;
    }
    return text;
}

// The eleven values that make up one entry. It must stay above kShapes, whose initialiser copies
// it: within one source file such objects are constructed in order of definition.
const std::vector<std::string> kPlainValues = {"Ada Kessler",
                                               "10",
                                               "Marlow Falcon",
                                               "1",
                                               "5000",
                                               "yes",
                                               "CAR0001.PIX",
                                               "Engine: 3.2 litre flat six",
                                               "Top speed: 140 km/h",
                                               "Weight: 700 kg",
                                               "Fast on the straights."};

// One layout of an entry's bytes and the outcome expected of ParseBufferedEntry() for it.
struct Shape {
    const char* name;
    std::vector<std::string> lines;
    const char* ending;
    bool taken;  // whether the one-pass reading reads it rather than leaving it
};

// Takes the lines by value, so kPlainValues stays intact and calls can be nested. The new lines go
// before index `at`: with 2 they stand between the second and third values.
std::vector<std::string> WithLines(std::vector<std::string> lines, std::size_t at,
                                   const std::vector<std::string>& inserted) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
    return lines;
}

// Replaces one line, counted from 0, and keeps the number of lines: index 2 is the car name.
std::vector<std::string> WithValue(std::vector<std::string> lines, std::size_t at,
                                   const std::string& value) {
    lines[at] = value;
    return lines;
}

const std::vector<Shape> kShapes = {
    {"plain", kPlainValues, "\r\n", true},
    {"comments, a header and blank lines among the values",
     WithLines(kPlainValues, 2, {"// as raced", "", "   ", "// Opponent 4", "\t// indented"}),
     "\r\n", true},
    {"values with comments and white space",
     WithValue(WithValue(WithValue(kPlainValues, 0, "  Ada Kessler \t"), 2,
                         "Marlow Falcon   // as raced"),
               9, "Weight//cut before the comment"),
     "\r\n", true},
    {"a line of slashes alone", WithLines(kPlainValues, 5, {"/ x / y /", "//"}), "\r\n", true},
    {"LF alone", kPlainValues, "\n", true},
    {"lines longer than a block",
     WithValue(WithValue(kPlainValues, 7, std::string(90, 'e') + " // " + std::string(40, 'c')), 10,
               std::string(150, 'd')),
     "\r\n", true},
    // Only the first "//" of a line counts, in whichever block a later one stands.
    {"a line over three blocks with a later \"//\" in another",
     WithValue(kPlainValues, 2,
               "Marlow Falcon // as raced " + std::string(60, 'r') + " // in the next block " +
                   std::string(60, 's') + " // and in the last"),
     "\r\n", true},
    {"a value with white space after it alone", WithValue(kPlainValues, 2, "Marlow Falcon "),
     "\r\n", true},
    {"a CR inside a line", WithValue(kPlainValues, 2, "Marlow\rFalcon"), "\r\n", false},
    {"two CRs before the LF", WithValue(kPlainValues, 4, "5000\r"), "\r\n", false},
    {"more lines of their own than it holds",
     WithLines(kPlainValues, 3, std::vector<std::string>(30, " // padded comment")), "\n", false},
};

// Reads the same bytes twice, through ParseBufferedEntry() and through the plain parser, and
// compares both the entry and the position left behind. The position matters as much as the entry,
// since the next read starts there.
TEST(BufferedEntry, readsAsLineByLineWhereverTheEntryStandsOrLeavesItUntouched) {
    // A second entry follows each shape because an entry is taken only when a later line shows
    // where it ends.
    const std::string next = "\r\n\r\n// Opponent 2\r\n" + Joined(kPlainValues, "\r\n");
    for (const Shape& shape : kShapes) {
        // A prefix of `offset` bytes and an LF makes the entry start at byte offset + 1, so starts
        // 1 to 130 are tried, moving its bytes one at a time against the blocks.
        for (std::size_t offset = 0; offset < 130; ++offset) {
            const std::string where =
                std::string(shape.name) + ", after " + std::to_string(offset) + " bytes";
            const std::string text =
                std::string(offset, 'p') + "\n" + Joined(shape.lines, shape.ending) + next;
            InputFile file = InputFile::FromBytes(text, "opponent.txt");
            InputFile plain = InputFile::FromBytes(text, "opponent.txt");
            // Skips the prefix in both files; left in place, its text would be read as the first
            // value.
            ReadLine(file);
            ReadLine(plain);
            const auto expected = testing::ParsePlainEntry(plain, {});
            ASSERT_TRUE(expected) << where;

            const auto read = ParseBufferedEntry(file);
            if (!shape.taken) {
                // A refusal must also leave the position at the entry's start, so that a
                // line-by-line reading can take over from there.
                EXPECT_FALSE(read) << where;
                EXPECT_EQ(file.Tell(), offset + 1) << where;
                continue;
            }
            ASSERT_TRUE(read) << where;
            EXPECT_EQ(testing::EntryDifference(*read, *expected), "") << where;
            EXPECT_EQ(file.Tell(), plain.Tell()) << where;
        }
    }
}

TEST(BufferedEntry, leavesAnEntryThatEndsWithItsBytes) {
    // A car package, or a roster's last entry: no line after it says where it ends.
    const std::string package = Joined(kPlainValues, "\r\n") + std::string(80, ' ') + "\r\n";
    InputFile file = InputFile::FromBytes(package, "car.c2c");
    EXPECT_FALSE(ParseBufferedEntry(file));
    EXPECT_EQ(file.Tell(), 0u);
    // This works on the same file object because the refusal left it at byte 0.
    const auto entry = ParseOpponent(file, {});
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_strCar, "Marlow Falcon");
}

}  // namespace
}  // namespace gh
