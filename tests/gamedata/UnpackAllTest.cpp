/*
 * Checks what unpacking a whole archive leaves on disk: which files exist, under which spelling
 * and with which bytes. Unpack writes the archive beside the "data" folder and runs UnpackAll into
 * it, collecting the names passed to the callback; UnpackDamaged wraps it for archives that must
 * fail and looks at the files left behind. Members are handled in archive order, so when one is
 * refused those before it stay written and those after it never appear. Tests that loop over cases
 * empty "data" before each one, because the fixture's folder lasts for the whole test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/TwtBuilder.h"
#include "gamedata/TwtArchive.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

using fixtures::TwtBuilder;
using fixtures::TwtEntry;

class UnpackAllTest : public ::testing::Test {
  protected:
    UnpackAllTest() { std::filesystem::create_directory(folder_.Path() / "data"); }

    // Unpacks `bytes` (as "in.twt") into "data"; returns the names reported written.
    std::vector<std::string> Unpack(const std::string& bytes) {
        folder_.Write("in.twt", bytes);
        GameFolder game(folder_.Path());
        TwtArchive archive;
        archive.Open(game, "in.twt");
        std::vector<std::string> written;
        // The callback hears each member under the archive's own spelling, in archive order, and
        // the returned count must match the number of calls.
        const std::size_t count = archive.UnpackAll(
            game, "data",
            [&](const TwtArchive::Member& member) { written.push_back(member.name); });
        EXPECT_EQ(count, written.size());
        return written;
    }

    // Expects unpacking to fail as a damaged archive; returns the files left in the folder.
    std::vector<std::string> UnpackDamaged(const std::string& bytes) {
        // When UnpackAll throws, the list of names is lost with it, so the files on disk are what
        // shows how far it got. ADD_FAILURE is used because FAIL returns without a value, which a
        // function returning a vector cannot do.
        try {
            Unpack(bytes);
            ADD_FAILURE() << "unpacked a damaged archive";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Cause(), FileCause::Damaged) << error.Message();
            EXPECT_EQ(error.FileName(), "in.twt");
        }
        return folder_.Files();
    }

    testing::TempFolder folder_;
};

TEST_F(UnpackAllTest, WritesEveryMemberOverFilesOfAnyCase) {
    // Longer than the new roster, so that any old bytes left at the end would show. The spelling
    // differs too: the file keeps its upper-case name and takes the new contents.
    folder_.Write("data/OPPONENT.TXT", "old roster, longer than the new one");
    folder_.Write("data/keep.txt", "untouched");
    const std::vector<std::string> written =
        Unpack(TwtBuilder().add("opponent.txt", "new roster").add("Caf\xE9 Bar", "12345").build());

    EXPECT_EQ(written, (std::vector<std::string>{"opponent.txt", "Caf\xE9 Bar"}));
    // Names are the game's windows-1252 bytes; file names here are UTF-8.
    EXPECT_EQ(folder_.Files(),
              (std::vector<std::string>{"data/Caf\xC3\xA9 Bar", "data/OPPONENT.TXT",
                                        "data/keep.txt", "in.twt"}));
    EXPECT_EQ(folder_.Read("data/OPPONENT.TXT"), "new roster");
    // Opened through GameFolder in the game's own form: backslash, windows-1252 byte and other
    // letter case must still lead to the file with the UTF-8 name.
    InputFile cafe = GameFolder(folder_.Path()).Open("data\\CAF\xE9 BAR");
    std::string bytes(10, '\0');
    // The buffer has room for ten bytes; cutting it to what Read returned shows that the file
    // holds just five.
    bytes.resize(cafe.Read(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, "12345");
    EXPECT_EQ(folder_.Read("data/keep.txt"), "untouched");
}

// As on Windows, names that differ only in letter case are one file: it keeps the spelling it
// first had and holds the last member's bytes.
TEST_F(UnpackAllTest, MembersThatDifferOnlyInCaseShareOneFile) {
    using Files = std::map<std::string, std::string>;
    // `before` and `after` map each path to its contents, so comparing the maps checks spelling,
    // bytes and the absence of extra files together.
    struct Case {
        const char* what;
        Files before;  // besides the archive
        std::vector<std::pair<std::string, std::string>> members;
        Files after;
    };
    const Case cases[] = {
        {"twins in the archive",
         {},
         {{"OPPONENT.TXT", "first roster"}, {"A", "a"}, {"OPpoNEnt.txT", "last"}},
         {{"data/A", "a"}, {"data/OPPONENT.TXT", "last"}}},
        {"twins of a file already there",
         {{"data/Races.txt", "old races"}},
         {{"RAcES.txT", "first"}, {"RaCeS.TXt", "second"}},
         {{"data/Races.txt", "second"}}},
        {"three spellings",
         {},
         {{"RAcES.txT", "1"}, {"RaCeS.TXt", "22"}, {"races.txt", "333"}},
         {{"data/RAcES.txT", "333"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder_.Path() / "data");
        std::filesystem::create_directory(folder_.Path() / "data");
        for (const auto& [file, bytes] : c.before) {
            folder_.Write(file, bytes);
        }
        TwtBuilder builder;
        std::vector<std::string> names;
        for (const auto& [name, bytes] : c.members) {
            builder.add(name, bytes);
            names.push_back(name);
        }
        // Twins are still reported one by one: three spellings give three names here, though only
        // one file comes out.
        EXPECT_EQ(Unpack(builder.build()), names);

        Files after;
        for (const std::string& file : folder_.Files()) {
            // The archive itself lies in the same temporary folder and is not part of the result.
            if (file != "in.twt") {
                after[file] = folder_.Read(file);
            }
        }
        EXPECT_EQ(after, c.after);
    }
}

TEST_F(UnpackAllTest, LargeMembersArriveWhole) {
    // 3 MiB + 1 leaves 1 byte over a multiple of four, so 3 bytes of filler follow. TAIL reads
    // correctly only if they are skipped.
    std::string big(3 * 1024 * 1024 + 1, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 7 + i / 251);
    }
    Unpack(TwtBuilder().add("BIG.BIN", big).add("EMPTY", "").add("TAIL", "tail").build());
    EXPECT_TRUE(folder_.Read("data/BIG.BIN") == big);
    EXPECT_EQ(folder_.Read("data/EMPTY"), "");
    EXPECT_EQ(folder_.Read("data/TAIL"), "tail");
}

TEST_F(UnpackAllTest, MissingFillerAfterTheLastMemberIsNoDamage) {
    const std::string bytes = TwtBuilder().add("A", "1").add("B", "22").build();
    // "22" is padded with two filler bytes at the very end of the file; cutting them off leaves
    // each member's own bytes complete.
    Unpack(bytes.substr(0, bytes.size() - 2));
    EXPECT_EQ(folder_.Read("data/B"), "22");
}

TEST_F(UnpackAllTest, UnsafeNamesStopTheUnpackingAtThatMember) {
    // Besides the empty name these are dot names, path separators, a drive colon, control
    // characters and Windows device names. Device names are refused in any letter case, with an
    // extension, and with a space before the dot.
    const std::string unsafe[] = {"",     ".",   "..",      "../ESCAPE", "..\\ESCAPE",
                                  "a/b",  "C:X", "x\\y",    "tab\there", std::string("nul\x01"),
                                  "\x1F", "CON", "nul.txt", "Com1",      "LPT9 .dat"};
    for (const std::string& name : unsafe) {
        SCOPED_TRACE(::testing::PrintToString(name));
        std::filesystem::remove_all(folder_.Path() / "data");
        std::filesystem::create_directory(folder_.Path() / "data");
        const std::vector<std::string> files = UnpackDamaged(
            TwtBuilder().add("BEFORE", "b").add(name, "bad").add("AFTER", "a").build());
        // The listing covers the whole temporary folder, so a "../ESCAPE" written outside "data"
        // would show up beside in.twt. BEFORE stays and AFTER is never reached.
        EXPECT_EQ(files, (std::vector<std::string>{"data/BEFORE", "in.twt"}));
    }
}

TEST_F(UnpackAllTest, DamagedArchivesWriteOnlyTheMembersBeforeTheDamage) {
    const std::string whole = TwtBuilder().add("FIRST", "1111").add("SECOND", "22").build();
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> written;
    };
    // The whole archive has 128 bytes: entries at 8 and 64, FIRST's data at 120, SECOND's at 124.
    // Cuts at 4, 66 and 70 fall before any data, so nothing can be written. Cutting 3 bytes off
    // the end leaves 125, one byte short of SECOND's two. The "size over the file" case claims 5
    // bytes where only 4 remain, filler included.
    const Case cases[] = {
        {"cut in the count", whole.substr(0, 4), {}},
        {"cut in a size", whole.substr(0, TwtBuilder::DirectoryEntryOffset(1) + 2), {}},
        {"cut in a name", whole.substr(0, TwtBuilder::DirectoryEntryOffset(1) + 6), {}},
        {"cut in the data", whole.substr(0, whole.size() - 3), {"FIRST"}},
        {"size over the file",
         TwtBuilder().add("FIRST", "1111").add(TwtEntry{"SECOND", "22", 5, std::nullopt}).build(),
         {"FIRST"}},
        {"size of 2 GiB",
         TwtBuilder()
             .add("FIRST", "1111")
             .add(TwtEntry{"SECOND", "22", 0x80000000u, std::nullopt})
             .build(),
         {"FIRST"}},
        {"name over the limit",
         TwtBuilder()
             .add("FIRST", "1111")
             .add(TwtEntry{"", std::string(5000, 'n'), std::nullopt, std::string(52, 'N')})
             .build(),
         {"FIRST"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder_.Path() / "data");
        std::filesystem::create_directory(folder_.Path() / "data");
        std::vector<std::string> expected;
        for (const std::string& name : c.written) {
            expected.push_back("data/" + name);
        }
        // Comes last because the listing is compared in sorted order, with "data/..." before
        // "in.twt". An exact match also rules out a partly written SECOND or a leftover temporary
        // file.
        expected.push_back("in.twt");
        EXPECT_EQ(UnpackDamaged(c.bytes), expected);
    }
}

}  // namespace
}  // namespace gh
