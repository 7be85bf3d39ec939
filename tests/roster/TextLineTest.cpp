// The in-place line reading that the entry parser uses must read every line exactly as ReadLine()
// does, whatever the line holds and wherever it stands in the file's buffer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/OpponentText.h"
#include "harness/PlainEntryParser.h"
#include "roster/LineReader.h"
#include "roster/OpponentParser.h"
#include "roster/TextLine.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

// Lines chosen for what the reading looks for: CRs inside and at the ends, slashes alone and in
// pairs, white space, nothing at all, and lengths around the widths it looks at a time.
const std::vector<std::string> kLines = {
    "Falcon GT",
    "  padded value \t",
    "value // comment",
    "a//b",
    "// Opponent 7",
    "x\ry",
    "\r\r",
    "",
    "a\r//b",
    "/ not a comment /",
    "ends with a slash/",
    std::string(30, 'v') + "//c",
    std::string(31, 'v') + "//c",
    std::string(32, 'v') + "\r//c",
    std::string(63, 'w') + "/" + "/" + std::string(40, 'w'),
    std::string(70, 'l') + " // comment \r inside " + std::string(30, 'l'),
};

struct Expected {
    std::string untrimmed;
    std::string trimmed;
    std::size_t comment;
};

Expected ExpectedOf(const std::string& line) {
    std::string untrimmed;
    for (char c : line) {
        if (c != '\r') {
            untrimmed += c;
        }
    }
    const std::string trimmed(TrimWhiteSpace(untrimmed));
    return {untrimmed, trimmed, trimmed.find("//")};
}

void ExpectRead(InputFile& file, const std::string& line, const std::string& where) {
    std::string spill;
    std::string scratch;
    TextLine read;
    ASSERT_TRUE(ReadTextLine(file, spill, read)) << where;
    const Expected expected = ExpectedOf(line);
    EXPECT_EQ(std::string(UntrimmedLine(read, scratch)), expected.untrimmed) << where;
    EXPECT_EQ(std::string(read.trimmed), expected.trimmed) << where;
    EXPECT_EQ(read.comment, expected.comment) << where;
}

TEST(TextLine, readsEveryLineAsReadLineDoesWhereverItStands) {
    const std::string after = std::string(100, 'q') + "\r\n";
    for (const std::string& line : kLines) {
        for (std::size_t offset = 0; offset < 70; ++offset) {
            const std::string where = "line \"" + line + "\" after " + std::to_string(offset);
            InputFile file = InputFile::FromBytes(
                std::string(offset, 'p') + "\n" + line + "\r\n" + after, "t.txt");
            ExpectRead(file, std::string(offset, 'p'), where);
            ExpectRead(file, line, where);
            EXPECT_EQ(file.Tell(), offset + 1 + line.size() + 2) << where;
            ExpectRead(file, std::string(100, 'q'), where);
        }
    }
}

TEST(TextLine, readsALastLineWithoutLfAndEndsAfterIt) {
    for (const std::string& line : kLines) {
        InputFile file = InputFile::FromBytes("first\n" + line, "t.txt");
        std::string spill;
        TextLine read;
        ASSERT_TRUE(ReadTextLine(file, spill, read));
        // As ReadLine(): a last line of CR bytes alone, or of nothing, is no line.
        if (!ExpectedOf(line).untrimmed.empty()) {
            ExpectRead(file, line, "last line \"" + line + "\"");
        }
        EXPECT_FALSE(ReadTextLine(file, spill, read));
    }
}

// Entries of every shape the lines above make, more than a file's buffer holds, so that lines
// and entries stand across the ends of its blocks.
std::string OddRoster() {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 1800; ++i) {
        fixtures::OpponentEntry entry;
        for (std::size_t k = 0; k < fixtures::kValueLineCount; ++k) {
            entry.values[k] = "v" + std::to_string(i) + "." + std::to_string(k);
        }
        entry.values[2] = "Car " + std::to_string(i) + (i % 3 == 0 ? "   // raced" : "");
        entry.values[6] = i % 4 == 0 ? "  spaced.pix\t" : "IMG" + std::to_string(i) + ".PIX";
        entry.values[10] = kLines[i % kLines.size()] + " description " + std::to_string(i);
        entry.comments.push_back({static_cast<int>(1 + i % 12), kLines[(i * 7) % kLines.size()]});
        texts.push_back(fixtures::EntryText(entry));
    }
    return fixtures::RosterText(texts);
}

std::vector<std::unique_ptr<COpponent>> ParseAll(InputFile& file) {
    std::vector<std::unique_ptr<COpponent>> entries;
    const PreviewLookup lookup = [](const std::string& name) {
        return static_cast<std::int32_t>(name.size());
    };
    while (auto entry = ParseOpponent(file, lookup)) {
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::unique_ptr<COpponent>> ParseAllLineByLine(InputFile& file) {
    std::vector<std::unique_ptr<COpponent>> entries;
    const PreviewLookup lookup = [](const std::string& name) {
        return static_cast<std::int32_t>(name.size());
    };
    while (auto entry = testing::ParsePlainEntry(file, lookup)) {
        entries.push_back(std::move(entry));
    }
    return entries;
}

void ExpectSameEntries(const std::vector<std::unique_ptr<COpponent>>& read,
                       const std::vector<std::unique_ptr<COpponent>>& expected) {
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(read[i]->m_strText, expected[i]->m_strText) << "entry " << i;
        EXPECT_EQ(read[i]->m_strSummary, expected[i]->m_strSummary) << "entry " << i;
        EXPECT_EQ(read[i]->m_strCar, expected[i]->m_strCar) << "entry " << i;
        EXPECT_EQ(read[i]->m_strImageName, expected[i]->m_strImageName) << "entry " << i;
        EXPECT_EQ(read[i]->m_nImage, expected[i]->m_nImage) << "entry " << i;
    }
}

TEST(TextLine, parsesARosterOnDiskAndInMemoryAsReadingItLineByLine) {
    const std::string roster = OddRoster();
    ASSERT_GT(roster.size(), 3u * 64 * 1024);
    testing::TempFolder folder;
    folder.Write("opponent.txt", roster);

    InputFile lineByLine = InputFile::FromBytes(roster, "opponent.txt");
    const auto expected = ParseAllLineByLine(lineByLine);
    ASSERT_GT(expected.size(), 1500u);
    InputFile inMemory = InputFile::FromBytes(roster, "opponent.txt");
    ExpectSameEntries(ParseAll(inMemory), expected);
    // From disk the file's buffer is refilled as it goes: lines and entries stand across it.
    InputFile onDisk(folder.Path() / "opponent.txt", "opponent.txt");
    ExpectSameEntries(ParseAll(onDisk), expected);
}

}  // namespace
}  // namespace gh
