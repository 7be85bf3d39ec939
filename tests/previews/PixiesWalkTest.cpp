/*
 * Builds PIXIES members in memory and checks the tile offsets that FindPixiesTiles reports for
 * them, one optional offset per letter. The tests cut or extend the bytes from BuildPixies, then
 * compare the result with offsets that OffsetsOf takes from the same record list, so a record's
 * index in that list ties input to expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/CarArtwork.h"
#include "previews/PixiesWalk.h"

namespace gh {
namespace {

using fixtures::PixiesRecord;
using Found = std::array<std::optional<std::size_t>, kTileCount>;

std::string Tile(char fill) {
    return std::string(kTileBytes, fill);
}

std::vector<PixiesRecord> Records(const std::string& base) {
    std::vector<PixiesRecord> records;
    for (char letter : kTileLetters) {
        records.push_back({base + letter, Tile(letter)});
    }
    return records;
}

// Takes one record index per letter, in kTileLetters order, so recordOfLetter needs at least
// kTileCount entries. A negative index leaves that letter without an offset.
Found OffsetsOf(const std::vector<PixiesRecord>& records, std::vector<int> recordOfLetter) {
    Found found;
    for (std::size_t number = 0; number < kTileCount; ++number) {
        if (recordOfLetter[number] >= 0) {
            found[number] = fixtures::PixiesTileOffset(records, recordOfLetter[number]);
        }
    }
    return found;
}

TEST(FindPixiesTiles, matchesRecordNamesIgnoringLetterCase) {
    std::vector<PixiesRecord> records = Records("VIPER");
    records[2].name = "vIpErc";
    const std::string member = fixtures::BuildPixies(records);
    const Found all = OffsetsOf(records, {0, 1, 2, 3, 4, 5});

    for (const char* base : {"VIPER", "viper", "Viper"}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(FindPixiesTiles(member, base), all);
    }
}

TEST(FindPixiesTiles, takesTheFirstRecordOfEachLetterAndSkipsOtherNames) {
    const std::vector<PixiesRecord> records = {
        {"carB", Tile('1')}, {"othercarA", Tile('2')}, {"CARE", Tile('3')}, {"carBB", Tile('4')},
        {"caB", Tile('5')},  {"carb", Tile('6')},      {"carG", Tile('7')}, {"car", Tile('8')},
        {"carA", Tile('9')}, {"carA", Tile('0')},
    };
    const std::string member = fixtures::BuildPixies(records);
    // A comes from record 8, not its repeat at 9; B from record 0, not carb at 5; E from CARE at
    // 2. The prefixed, longer, shorter and letterless names match nothing.
    EXPECT_EQ(FindPixiesTiles(member, "car"), OffsetsOf(records, {8, 0, -1, -1, 2, -1}));
}

TEST(FindPixiesTiles, findsNothingInAMemberTooShortForARecord) {
    // 16 bytes come before the first record and 21 more before its name, so a size of 37 ends
    // exactly where the name would begin.
    for (std::size_t size : {0, 16, 17, 37}) {
        SCOPED_TRACE(size);
        const std::string member = fixtures::BuildPixies(Records("car")).substr(0, size);
        EXPECT_EQ(FindPixiesTiles(member, "car"), Found{});
    }
}

TEST(FindPixiesTiles, endsTheWalkAtANameWhoseEndTheMemberDoesNotHold) {
    std::vector<PixiesRecord> records = Records("car");
    records.pop_back();
    std::string member = fixtures::BuildPixies(records);
    const std::size_t lastRecord = member.size();
    // Without its 16 leading bytes the new record continues the walk of the first member.
    member += fixtures::BuildPixies({{"carF", Tile('f')}}).substr(16);
    // The member ends just before the NUL of "carF".
    const std::string cut = member.substr(0, lastRecord + 21 + 4);
    EXPECT_EQ(FindPixiesTiles(cut, "caR"), OffsetsOf(records, {0, 1, 2, 3, 4, -1}));

    // No NUL follows the letters, so the name has no end and the walk must stop without a tile.
    const std::string nameless = std::string(16 + 21, '\0') + std::string(50000, 'z');
    EXPECT_EQ(FindPixiesTiles(nameless, "z"), Found{});
}

TEST(FindPixiesTiles, reportsATileThatRunsPastTheMembersEnd) {
    const std::vector<PixiesRecord> records = {{"carD", Tile('d')}};
    // Only 26 bytes remain after the name's NUL, far fewer than a tile, yet the offset is still
    // expected.
    const std::string member = fixtures::BuildPixies(records).substr(0, 16 + 21 + 5 + 16 + 10);
    EXPECT_EQ(FindPixiesTiles(member, "car"), OffsetsOf(records, {-1, -1, -1, 0, -1, -1}));
}

}  // namespace
}  // namespace gh
