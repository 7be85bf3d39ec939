// The archive and preparation commands of gearhoard-cli, run as the user runs them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/OpponentText.h"
#include "fixtures/TwtBuilder.h"
#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

using fixtures::TwtBuilder;

// The outcome of one run. The status starts at -1, which none of the tests expects, so an unfilled
// result cannot pass for a success.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

class CliCommandsTest : public ::testing::Test {
  protected:
    // Runs gearhoard-cli with the game folder as -C; `arguments` are separated by spaces.
    Result Run(const std::string& arguments) {
        // Splits at white space and knows no quoting, so a path or name with a space in it cannot
        // be passed this way.
        std::vector<std::string> args;
        std::istringstream words(arguments);
        for (std::string word; words >> word;) {
            args.push_back(word);
        }
        const testing::Outcome run = testing::RunCli(GEARHOARD_CLI, game_.Path(), args, scratch_);
        return {run.exitCode, run.out, run.err};
    }

    // The two folders are separate, so that nothing the runner keeps in `scratch_` shows up when a
    // test lists the files of the game folder.
    testing::TempFolder game_;
    testing::TempFolder scratch_;
};

// Two entries that differ in the car alone. Moving the first one down changes the bytes, and doing
// so again restores them.
std::string Roster() {
    std::vector<fixtures::OpponentEntry> entries(2);
    const char* cars[] = {"Alpha Car", "Beta Car"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].values = {"Driver", "DRV",   cars[i], "5",      "1000",         "Y",
                             "A.PIX",  "Speed", "Mass",  "Engine", "A car to test"};
    }
    return fixtures::RosterText(entries);
}

TEST_F(CliCommandsTest, ArchiveListShowsEveryMemberWithItsDataOffset) {
    game_.Write(
        "data/x.twt",
        TwtBuilder().add("A.TXT", "12345").add("Caf\xE9", "12345678").add("C", "1").build());
    // The data begins after 8 bytes and three directory entries of 56 bytes, at 8 + 168 = 176. The
    // first member has 5 bytes but takes up 8, so the second starts at 184. That one fills its 8
    // bytes exactly, which puts the third at 192.
    const std::uint64_t d0 = 8 + 56 * 3;

    Result text = Run("archive list data/x.twt");
    EXPECT_EQ(text.status, 0) << text.err;
    // Name, offset and size are separated by tabs. The name byte E9 is printed as UTF-8, as it is
    // in the JSON below.
    EXPECT_EQ(text.out, "A.TXT\t" + std::to_string(d0) + "\t5\n" + "Caf\xC3\xA9\t" +
                            std::to_string(d0 + 8) + "\t8\n" + "C\t" + std::to_string(d0 + 16) +
                            "\t1\n");

    Result json = Run("archive list --json data/x.twt");
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out),
              nlohmann::json::parse(R"([{"name": "A.TXT", "offset": 176, "size": 5},
                                        {"name": "Café", "offset": 184, "size": 8},
                                        {"name": "C", "offset": 192, "size": 1}])"));
}

TEST_F(CliCommandsTest, ArchiveCommandsFailOnDamage) {
    const std::string whole = TwtBuilder().add("FIRST", "1").add("SECOND", "2").build();
    // Ends the file 6 bytes into the second directory entry, so the first entry is whole and the
    // second is not.
    game_.Write("cut.twt", whole.substr(0, TwtBuilder::DirectoryEntryOffset(1) + 6));
    Result list = Run("archive list cut.twt");
    EXPECT_EQ(list.status, 1);
    // Offset 120 is 8 + 2 * 56: the directory was made for two members, even though it is cut
    // short. The first member is listed before the damage is found.
    EXPECT_EQ(list.out, "FIRST\t120\t1\n") << "what the walk reached";
    EXPECT_NE(list.err.find("gearhoard-cli: cannot read cut.twt: damaged archive"),
              std::string::npos)
        << list.err;

    game_.Write("evil.twt", TwtBuilder().add("FIRST", "1").add("..", "2").build());
    Result extract = Run("archive extract evil.twt out");
    EXPECT_EQ(extract.status, 1);
    EXPECT_NE(extract.err.find("unsafe name \"..\""), std::string::npos) << extract.err;
    // FIRST was extracted before the walk came to "..", and it stays. Nothing was written outside
    // the folder "out".
    EXPECT_EQ(game_.Files(), (std::vector<std::string>{"cut.twt", "evil.twt", "out/FIRST"}));

    EXPECT_EQ(Run("archive list missing.twt").status, 1);
    // A missing argument is a usage error with status 2, distinct from status 1 for a file that
    // cannot be read.
    EXPECT_EQ(Run("archive list").status, 2);
}

TEST_F(CliCommandsTest, ArchiveExtractCreatesTheFolder) {
    // B is empty and must still be created as a file and counted.
    game_.Write("x.twt", TwtBuilder().add("A.TXT", "12345").add("B", "").build());
    Result result = Run("archive extract x.twt new/folder");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "A.TXT\nB\nextracted 2 files into new/folder\n");
    EXPECT_EQ(game_.Read("new/folder/A.TXT"), "12345");
    EXPECT_TRUE(game_.Exists("new/folder/B"));

    // x.twt is a file, so no folder can be made beneath it. The command has to fail with the
    // system's reason and name the folder it was asked for.
    Result blocked = Run("archive extract x.twt x.twt/folder");
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err,
              "gearhoard-cli: cannot create directory x.twt/folder: Not a directory\n");
}

TEST_F(CliCommandsTest, PrepareSaysWhatItDid) {
    // The first preparation has both jobs to do: unpack the archive, and back up the roster that
    // came out of it.
    game_.Write("data.twt", TwtBuilder().add("opponent.txt", Roster()).add("T.PIX", "t").build());
    Result first = Run("prepare");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out,
              "unpacked 2 files from data.twt into data\\, then renamed it to data.twat\n"
              "backed up data\\opponent.txt as data\\OPPONENT.OLD\n");

    // A new data.twt appears while data.twat from the first run still exists. It is deleted rather
    // than renamed, so the older archive is not overwritten, and the backup is left as it was.
    game_.Write("data.twt", TwtBuilder().add("T.PIX", "t").build());
    Result second = Run("prepare");
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out,
              "unpacked 1 file from data.twt into data\\, then deleted it (data.twat was already "
              "there)\n"
              "the roster backup data\\OPPONENT.OLD was already there\n");

    // The name "a:b" is refused, so unpacking fails after T.PIX. The archive must then keep its
    // name, or the next run would take the game data for complete.
    game_.Write("data.twt", TwtBuilder().add("T.PIX", "t").add("a:b", "x").build());
    Result damaged = Run("prepare");
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.out.find("data.twt stays to be unpacked again"), std::string::npos);
    EXPECT_NE(damaged.err.find("cannot unpack data.twt"), std::string::npos) << damaged.err;
    EXPECT_TRUE(game_.Exists("data.twt"));

    // Running it again does not turn the failure into a success: the same archive is tried and
    // fails once more.
    EXPECT_EQ(Run("prepare").status, 1) << "the damaged archive is still there";
}

// An editing command prepares the data by itself, and the backup has to be made before the edit is
// saved.
TEST_F(CliCommandsTest, EditingPreparesTheGameDataFirst) {
    const std::string roster = Roster();
    // The roster exists only inside the archive at this point, so the move can succeed only if
    // unpacking comes first.
    game_.Write("data.twt", TwtBuilder().add("opponent.txt", roster).build());
    Result move = Run("move 0 down");
    EXPECT_EQ(move.status, 0) << move.err;
    std::vector<std::string> files = game_.Files();
    // Besides the backup, the save keeps the roster it replaced in data\history.
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[2].rfind("data/history/opponent-", 0), 0u) << files[2];
    // Its full name is not fixed, so it is checked by its beginning and taken out before the exact
    // comparison.
    files.erase(files.begin() + 2);
    EXPECT_EQ(files,
              (std::vector<std::string>{"data.twat", "data/OPPONENT.OLD", "data/opponent.txt"}));
    EXPECT_EQ(game_.Read("data/OPPONENT.OLD"), roster) << "the roster before the first edit";
    EXPECT_NE(game_.Read("data/opponent.txt"), roster);

    // A damaged archive is only a warning: the edit goes on with the data already there.
    game_.Write("data.twt", TwtBuilder().add("..", "x").build());
    Result again = Run("move 0 down");
    // The prepare command returns 1 for such an archive, but here the status tells whether the
    // edit worked.
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("warning: cannot unpack data.twt"), std::string::npos) << again.err;
    EXPECT_EQ(game_.Read("data/opponent.txt"), roster) << "moved back";
    // The second edit must not replace the backup, which still holds the roster from before the
    // first one.
    EXPECT_EQ(game_.Read("data/OPPONENT.OLD"), roster);
}

}  // namespace
}  // namespace gh
