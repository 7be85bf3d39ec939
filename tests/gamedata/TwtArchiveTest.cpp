/*
 * Checks how an archive's directory is walked and how its members are located, using archives
 * built in memory, some deliberately malformed. OpenBytes writes the bytes to a temporary folder
 * and opens them; ReadDirectory then gives the members found plus any damage that ended the walk,
 * while Find looks up one name. Damage met in the walk is returned beside the members before it,
 * whereas a missing file or a closed archive throws. The expected offsets rest on an 8-byte
 * header, 56-byte entries and member data padded to four bytes.
 */
#include "gamedata/TwtArchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/TwtBuilder.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

using fixtures::TwtBuilder;
using fixtures::TwtEntry;

class TwtArchiveTest : public ::testing::Test {
  protected:
    // Each call reopens the fixture's one archive_, so a reference from an earlier call then shows
    // the newer archive. Keep results by value when they must outlast the next call.
    TwtArchive& OpenBytes(const std::string& bytes) {
        folder_.Write("test.twt", bytes);
        archive_.Open(GameFolder(folder_.Path()), "test.twt");
        return archive_;
    }

    testing::TempFolder folder_;
    TwtArchive archive_;
};

std::vector<std::string> Names(const std::vector<TwtArchive::Member>& members) {
    std::vector<std::string> names;
    for (const auto& member : members) {
        names.push_back(member.name);
    }
    return names;
}

TEST_F(TwtArchiveTest, MembersFollowTheDirectoryPaddedToFourBytes) {
    TwtArchive& archive = OpenBytes(
        TwtBuilder().add("A.TXT", "12345").add("B.BIN", "abcdefgh").add("C", "xyz").build());
    // Three entries end at 8 + 168 = 176, where the data start. "12345" is padded from 5 to 8
    // bytes, so B.BIN is at 184; its 8 bytes need no filler, so C is at 192.
    const std::uint64_t d0 = 8 + 56 * 3;

    TwtArchive::Directory directory = archive.ReadDirectory();
    EXPECT_FALSE(directory.damage);
    ASSERT_EQ(directory.members.size(), 3u);
    const std::uint64_t offsets[] = {d0, d0 + 8, d0 + 16};
    const std::uint32_t sizes[] = {5, 8, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(directory.members[i].offset, offsets[i]) << i;
        EXPECT_EQ(directory.members[i].size, sizes[i]) << i;
    }
    EXPECT_EQ(Names(directory.members), (std::vector<std::string>{"A.TXT", "B.BIN", "C"}));

    auto b = archive.Find("B.BIN");
    ASSERT_TRUE(b);
    EXPECT_EQ(archive.ReadAt(b->offset, b->size), "abcdefgh");
    // C has three bytes and one of filler at 192, so the file ends at 196 and only 4 of the 100
    // bytes asked for exist. An offset past the end, as below, gives an empty string.
    EXPECT_EQ(archive.ReadAt(offsets[2], 100), std::string("xyz\0", 4)) << "clamped at the end";
    EXPECT_EQ(archive.ReadAt(1000, 4), "");
}

TEST_F(TwtArchiveTest, FindMatchesBytesExactlyAndTakesTheFirstOfTwins) {
    TwtArchive& archive =
        OpenBytes(TwtBuilder().add("PIXIES.P16", "one").add("PIXIES.P16", "two!").build());
    EXPECT_FALSE(archive.Find("pixies.p16"));
    EXPECT_FALSE(archive.Find("PIXIES.P1"));
    EXPECT_FALSE(archive.Find("PIXIES.P16 "));
    auto found = archive.Find("PIXIES.P16");
    ASSERT_TRUE(found);
    // Size 3 tells "one" from the second twin's "two!", which has 4 bytes.
    EXPECT_EQ(found->size, 3u);
}

TEST_F(TwtArchiveTest, EmptyArchiveHasNoMembers) {
    TwtArchive& archive = OpenBytes(TwtBuilder().build());
    TwtArchive::Directory directory = archive.ReadDirectory();
    EXPECT_TRUE(directory.members.empty());
    EXPECT_FALSE(directory.damage);
    EXPECT_FALSE(archive.Find(""));
    // The three bytes after the count are never read.
    EXPECT_FALSE(OpenBytes(std::string("TWT\0\0", 5)).ReadDirectory().damage);
}

TEST_F(TwtArchiveTest, CountIsTheSingleByteAtOffsetFour) {
    // Bytes 5-7 are not part of the count, and a count lower than the directory hides the rest.
    std::string bytes = TwtBuilder().add("A", "1").add("B", "2").setCount(1).build();
    // Read as a 16-bit little-endian number the count would now be 257 instead of 1.
    bytes[5] = '\x01';
    bytes[7] = '\x7F';
    TwtArchive::Directory directory = OpenBytes(bytes).ReadDirectory();
    EXPECT_EQ(Names(directory.members), std::vector<std::string>{"A"});
    // Offset 64 is where the builder put B's entry: the count alone decides where data begin, even
    // when it disagrees with what was written.
    EXPECT_EQ(directory.members[0].offset, 8u + 56u) << "data begin after the counted entries";
    EXPECT_FALSE(archive_.Find("B"));
}

TEST_F(TwtArchiveTest, OverLongNamesRunOnWithoutShiftingTheWalk) {
    // An entry is a 4-byte size and 52 bytes of name, so 52 letters leave no room for the closing
    // NUL and reading goes on into whatever follows.
    const std::string full(52, 'N');
    TwtBuilder builder;
    builder
        .add(TwtEntry{"", "12345", std::nullopt, full})  // runs into the next entry's size
        .add(TwtEntry{"", "ab", std::nullopt, "SHORT\0garbage"})
        .add(TwtEntry{"", "xyz", std::nullopt, full});  // runs into member data
    TwtArchive::Directory directory = OpenBytes(builder.build()).ReadDirectory();
    EXPECT_FALSE(directory.damage);
    const std::vector<std::size_t> offsets = builder.dataOffsets();
    ASSERT_EQ(directory.members.size(), 3u);
    EXPECT_EQ(directory.members[0].name, full + "\x02") << "entry 1's size byte 2, then its 0";
    EXPECT_EQ(directory.members[1].name, "SHORT");
    // The last entry has no entry after it: its name runs into the first member's data, "12345",
    // and ends at the filler NUL behind it.
    EXPECT_EQ(directory.members[2].name, full + "12345");
    // Entries are found in steps of 56 bytes and data by adding up padded sizes, so the length of
    // a name must not move either.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(directory.members[i].offset, offsets[i]) << i;
    }
    EXPECT_TRUE(archive_.Find(full + "12345"));
}

TEST_F(TwtArchiveTest, NamesEndAtTheLengthLimit) {
    // The last name runs on through the data: FIRST's four bytes, then `tail` letters and a NUL.
    const std::string field(52, 'N');
    auto withTail = [&](std::size_t tail) {
        return TwtBuilder()
            .add("FIRST", "abcd")
            .add(TwtEntry{"", std::string(tail, 'n') + '\0', std::nullopt, field})
            .build();
    };
    // The name is made of 52 letters of field, the 4 bytes "abcd" and the tail. FIRST has exactly
    // 4 bytes so that no filler NUL ends the name early.
    const std::size_t atLimit = TwtArchive::kMaxNameLength - field.size() - 4;

    TwtArchive::Directory longest = OpenBytes(withTail(atLimit)).ReadDirectory();
    EXPECT_FALSE(longest.damage);
    ASSERT_EQ(longest.members.size(), 2u);
    EXPECT_EQ(longest.members[1].name, field + "abcd" + std::string(atLimit, 'n'));

    // One letter more is damage. The entry is dropped rather than given a shortened name, and
    // FIRST before it stays.
    TwtArchive::Directory tooLong = OpenBytes(withTail(atLimit + 1)).ReadDirectory();
    ASSERT_TRUE(tooLong.damage);
    EXPECT_EQ(tooLong.damage->Cause(), FileCause::Damaged);
    EXPECT_EQ(Names(tooLong.members), std::vector<std::string>{"FIRST"});
}

TEST_F(TwtArchiveTest, SizesOfTwoGibibytesOrMoreEndTheWalk) {
    // The first size is one above the largest signed 32-bit number, the second the largest
    // unsigned one; both would be negative if read as signed.
    for (std::uint32_t size : {0x80000000u, 0xFFFFFFFFu}) {
        TwtArchive& archive = OpenBytes(TwtBuilder()
                                            .add("A", "1")
                                            .add(TwtEntry{"HUGE", "", size, std::nullopt})
                                            .add("C", "3")
                                            .build());
        TwtArchive::Directory directory = archive.ReadDirectory();
        ASSERT_TRUE(directory.damage) << size;
        EXPECT_EQ(directory.damage->Cause(), FileCause::Damaged);
        EXPECT_EQ(Names(directory.members), std::vector<std::string>{"A"});
        EXPECT_FALSE(archive.Find("HUGE"));
        // C's own entry is well formed, but it lies behind the damage, and Find goes no further
        // than the walk does.
        EXPECT_FALSE(archive.Find("C"));
    }
    // The largest signed size is a member like any other (whose data the file lacks).
    TwtArchive& archive =
        OpenBytes(TwtBuilder().add(TwtEntry{"BIG", "", 0x7FFFFFFFu, std::nullopt}).build());
    auto big = archive.Find("BIG");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->size, 0x7FFFFFFFu);
}

// Cutting an archive anywhere inside its directory ends the walk there with damage; the members
// before the cut are those of the whole archive. Cuts in the data leave the directory whole.
TEST_F(TwtArchiveTest, EveryCutOfTheDirectoryEndsTheWalk) {
    TwtBuilder builder;
    builder.add("FIRST.TXT", "first").add("SECOND", "22").add("THIRD.BIN", "333");
    const std::string whole = builder.build();
    // A copy, because the loop below reopens archive_ with every cut.
    const std::vector<TwtArchive::Member> all = OpenBytes(whole).Members();
    ASSERT_EQ(all.size(), 3u);
    // 120 + 4 + 10 = 134: the directory counts as whole once the last name's NUL is there,
    // although its 56-byte entry runs on to 176. Cuts from 134 up are therefore no damage.
    const std::size_t directoryEnd = TwtBuilder::DirectoryEntryOffset(2) + 4 + 10;  // THIRD.BIN\0

    for (std::size_t length = 0; length < whole.size(); ++length) {
        TwtArchive::Directory directory = OpenBytes(whole.substr(0, length)).ReadDirectory();
        EXPECT_EQ(directory.damage.has_value(), length < directoryEnd) << length;
        if (directory.damage) {
            EXPECT_EQ(directory.damage->Cause(), FileCause::Damaged) << length;
        }
        // An ASSERT, since the loop below would otherwise index past the end of `all`.
        ASSERT_LE(directory.members.size(), all.size());
        for (std::size_t i = 0; i < directory.members.size(); ++i) {
            EXPECT_EQ(directory.members[i].name, all[i].name) << length;
            EXPECT_EQ(directory.members[i].offset, all[i].offset) << length;
        }
        // Entry i is reached once its name's NUL is in the file.
        for (std::size_t i = 0; i < all.size(); ++i) {
            // This is the NUL's index, hence the strict comparison: for FIRST.TXT it is 8 + 4 + 9
            // = 21, so the file must have at least 22 bytes.
            const std::size_t nul = TwtBuilder::DirectoryEntryOffset(i) + 4 + all[i].name.size();
            EXPECT_EQ(archive_.Find(all[i].name).has_value(), length > nul) << length << " " << i;
        }
    }
}

TEST_F(TwtArchiveTest, MissingFileAndClosedArchiveAreFileErrors) {
    GameFolder folder(folder_.Path());
    try {
        archive_.Open(folder, "DATA.TWT");
        FAIL() << "opened a missing archive";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Cause(), FileCause::NotFound);
        EXPECT_EQ(error.FileName(), "DATA.TWT");
    }
    EXPECT_FALSE(archive_.IsOpen());
    // Asking a closed archive throws; an empty result is kept for a name that an open archive does
    // not have.
    EXPECT_THROW(archive_.Find("A"), FileError);

    folder_.Write("data.twt", TwtBuilder().add("A", "1").build());
    archive_.Open(folder, "DATA.TWT");  // the game's paths ignore letter case
    EXPECT_TRUE(archive_.Find("A"));
    archive_.Close();
    EXPECT_THROW(archive_.Members(), FileError);
}

}  // namespace
}  // namespace gh
