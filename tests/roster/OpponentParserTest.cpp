/*
 * Feeds text to ParseOpponent and checks the entry it builds and where it leaves the file. An
 * entry is complete at its eleventh value line, but parsing goes on through the comments after it
 * and steps back before the next value line. Repeated calls on one InputFile therefore walk
 * through a roster entry by entry, and a null result means that no complete entry was left. A read
 * that fails must throw instead, so that it is not mistaken for the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/OpponentText.h"
#include "roster/LineReader.h"
#include "roster/OpponentParser.h"
#include "support/RosterTestSupport.h"

namespace gh {
namespace {

using testing::CarEntry;
using testing::CarText;

// The file ends with this call, so tests that need its position or a second entry keep an
// InputFile of their own.
std::unique_ptr<COpponent> ParseFirst(const std::string& bytes, const PreviewLookup& lookup = {}) {
    InputFile file = InputFile::FromBytes(bytes, "x.c2c");
    return ParseOpponent(file, lookup);
}

// Both ends are included. The number in each line shows which place it took in an entry.
std::string ValueLines(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i) {
        text += "value " + std::to_string(i) + "\r\n";
    }
    return text;
}

TEST(OpponentParser, ReadsACarPackageWithHeaderAndComment) {
    fixtures::OpponentEntry source;
    source.values = {"Ann Other   // the driver",
                     "ANN",
                     "Falcon GT    // fast",
                     "7",
                     "32000",
                     "Y",
                     "FALCON.PIX",
                     "Top speed 250",
                     "Weight 1100",
                     "Engine V12",
                     "Red and quick"};
    source.comments = {{6, "// tuned for the desert"}};
    std::string bytes = "// Opponent 4\r\n" + fixtures::EntryText(source);

    std::vector<std::string> lookedUp;
    // Recording the calls shows that the lookup is asked once, and with the extension already
    // removed.
    auto entry = ParseFirst(bytes, [&](const std::string& name) {
        lookedUp.push_back(name);
        return 17;
    });

    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_strCar, "Falcon GT");
    EXPECT_EQ(entry->m_strImageName, "FALCON");
    EXPECT_EQ(lookedUp, std::vector<std::string>{"FALCON"});
    EXPECT_EQ(entry->m_nImage, 17);
    // The summary leaves out the second value and the picture's file name, and drops the comments
    // that m_strText keeps.
    EXPECT_EQ(entry->m_strSummary,
              "Driver: Ann Other\r\n"
              "Car: Falcon GT\r\n"
              "Strength: 7\r\n"
              "Cost: 32000\r\n"
              "Network Availability: Y\r\n"
              "Top speed 250\r\n"
              "Weight 1100\r\n"
              "Engine V12\r\n"
              "Description: Red and quick\r\n");
    // Value lines keep their comments; the header stays out.
    EXPECT_EQ(entry->m_strText, fixtures::EntryText(source));
}

TEST(OpponentParser, StopsAtTheNextEntrysFirstValueLine) {
    std::string bytes = ValueLines(1, 23);
    InputFile file = InputFile::FromBytes(bytes, "data\\opponent.txt");

    auto first = ParseOpponent(file, {});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_strCar, "value 3");
    EXPECT_EQ(file.Tell(), ValueLines(1, 11).size());

    auto second = ParseOpponent(file, {});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->m_strCar, "value 14");
    EXPECT_EQ(second->m_strText, ValueLines(12, 22));

    EXPECT_FALSE(ParseOpponent(file, {}));  // value 23 starts an entry that never ends
}

TEST(OpponentParser, ReturnsNothingBeforeTheEleventhValueLine) {
    EXPECT_FALSE(ParseFirst(ValueLines(1, 10)));
    // Blank lines, comments and a line with an empty value do not count towards the eleven.
    EXPECT_FALSE(ParseFirst(ValueLines(1, 10) + "\r\n// a comment\r\nx//no value\r\n"));
    EXPECT_FALSE(ParseFirst(""));
    EXPECT_TRUE(ParseFirst(ValueLines(1, 11)));
    EXPECT_TRUE(ParseFirst(ValueLines(1, 10) + "value 11"));  // last line without LF
}

TEST(OpponentParser, StepsBackBeforeALastLineOfCrBytesAlone) {
    // ReadLine() reads such a line as none; the file is left where it began, as for any line.
    const std::string bytes = ValueLines(1, 11) + "\r\r";
    InputFile file = InputFile::FromBytes(bytes, "x.c2c");
    ASSERT_TRUE(ParseOpponent(file, {}));
    EXPECT_EQ(file.Tell(), ValueLines(1, 11).size());
}

TEST(OpponentParser, ImageBaseNameDropsTheLastFourCharacters) {
    struct Case {
        std::string value7;
        std::string baseName;
    };
    // Four characters go whatever they are, with or without a dot: "ABCDE" becomes "A". Names of
    // four characters or fewer become empty.
    for (const Case& c : std::vector<Case>{{"FALCONGT.PIX", "FALCONGT"},
                                           {"ABCDE.PIX", "ABCDE"},
                                           {"ABCDE", "A"},
                                           {"A.PX", ""},
                                           {"ABC", ""}}) {
        fixtures::OpponentEntry source = CarEntry("Car");
        // Index 6 is the seventh value, the picture's file name.
        source.values[6] = c.value7;
        auto entry = ParseFirst(fixtures::EntryText(source));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->m_strImageName, c.baseName) << c.value7;
        EXPECT_EQ(entry->m_nImage, -1) << "no lookup means no picture";
    }
}

TEST(OpponentParser, KeepsCommentsAndDropsHeadersAndBlankLines) {
    std::string bytes =
        "// Opponent 0\r\n"
        "// Opponents below are new\r\n"  // starts like a header: dropped too
        "//Opponent without space\r\n"
        "  \t\r\n" +
        ValueLines(1, 2) +
        "x// a line whose value is empty\r\n"  // kept, but not counted as value 3
        "   Car Name   // trailing comment   \r\n" +
        ValueLines(4, 11);
    auto entry = ParseFirst(bytes);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_strCar, "Car Name");
    // Spaces at both ends of a line are trimmed, while those between the value and its comment
    // stay.
    EXPECT_EQ(entry->m_strText, "//Opponent without space\r\n" + ValueLines(1, 2) +
                                    "x// a line whose value is empty\r\n"
                                    "Car Name   // trailing comment\r\n" +
                                    ValueLines(4, 11));
}

TEST(OpponentParser, CommentBeforeTheNextEntryBelongsToTheEarlierOne) {
    std::string bytes = "2\r\n\r\n// Opponent 0\r\n" + CarText("Alpha") +
                        "\r\n// Opponent 1\r\n// belongs to Alpha\r\n" + CarText("Beta") +
                        "\r\nEND\r\n";
    InputFile file = InputFile::FromBytes(bytes, "data\\opponent.txt");
    // Without this the "2" would be taken for Alpha's first value and shift all the others by one.
    ReadLine(file);  // the count
    auto alpha = ParseOpponent(file, {});
    auto beta = ParseOpponent(file, {});
    ASSERT_TRUE(alpha && beta);
    EXPECT_EQ(alpha->m_strText, CarText("Alpha") + "// belongs to Alpha\r\n");
    EXPECT_EQ(beta->m_strText, CarText("Beta"));
    // "END" is read as a value line like any other, so it begins an entry that never reaches
    // eleven.
    EXPECT_FALSE(ParseOpponent(file, {}));  // "END" and then the end of the file
}

TEST(OpponentParser, AFailingReadIsAnErrorNotTheEndOfTheEntries) {
    if (!testing::HaveUnreadableFile()) {
        GTEST_SKIP() << "no file here whose reads fail";
    }
    // The first argument is the path that is opened, the second the name that errors report.
    InputFile file(testing::kUnreadableFile, "data\\opponent.txt");
    try {
        ParseOpponent(file, {});
        FAIL() << "no error";
    } catch (const FileError& error) {
        // Taken for the end of the file, a failing disk would make a roster look shorter than it
        // is.
        EXPECT_FALSE(IsEndOfFile(error));
        EXPECT_EQ(error.FileName(), "data\\opponent.txt");
    }
}

}  // namespace
}  // namespace gh
