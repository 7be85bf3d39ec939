// gearhoard-cli remove-duplicates, run as the user runs it.
#include <gtest/gtest.h>

#include <string>

#include "cli/CliGameTest.h"
#include "support/RosterEntries.h"

namespace gh::testing {
namespace {

// Runs remove-duplicates as a dry run, for real and once more, on packages of which some hold
// equal bytes. The three runs build on each other: the first must change nothing, the second moves
// the duplicates into data/removed, and the third finds none left. SetUp supplies two pairs, one
// near match and a file already in the way.
class RemoveDuplicatesCommandTest : public CliGameTest {
  protected:
    void SetUp() override {
        CliGameTest::SetUp();
        Write("data/opponent.txt", RosterOf({"Alpha"}));
        Write("a.c2c", CarText("Falcon"));
        Write("B.c2c", CarText("Falcon"));
        // The same car after an extra line end: equality goes by bytes, so this one is neither
        // listed nor moved.
        Write("c.c2c", "\r\n" + CarText("Falcon"));
        Write("d.c2c", CarText("Viper"));
        Write("e.c2c", CarText("Viper"));
        // Takes the name of B.c2c when case is ignored, which forces the move to use "B (2).C2C".
        Write("data/removed/b.C2C", "an earlier one");
    }
};

TEST_F(RemoveDuplicatesCommandTest, KeepsTheFirstOfEachSetAndMovesTheOthersIntoRemoved) {
    const Files before = Snapshot();
    Outcome run = Gearhoard({"remove-duplicates", "--dry-run"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "kept: a.c2c\n"
              "would move: B.c2c (the bytes of a.c2c) to data\\removed\\\n"
              "kept: d.c2c\n"
              "would move: e.c2c (the bytes of d.c2c) to data\\removed\\\n");
    EXPECT_EQ(Snapshot(), before);

    run = Gearhoard({"remove-duplicates"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "kept: a.c2c\n"
              "kept: d.c2c\n"
              "moved: B.c2c to data\\removed\\B (2).C2C\n"
              "moved: e.c2c to data\\removed\\e.c2c\n");
    EXPECT_EQ(Read("data/removed/B (2).C2C"), CarText("Falcon"));
    EXPECT_EQ(Read("data/removed/b.C2C"), "an earlier one");
    EXPECT_EQ(Read("data/removed/e.c2c"), CarText("Viper"));
    EXPECT_EQ(Read("c.c2c"), "\r\n" + CarText("Falcon"));
    EXPECT_EQ(Read("data/opponent.txt"), RosterOf({"Alpha"}));

    run = Gearhoard({"remove-duplicates"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The copies now in data\removed equal a.c2c and d.c2c, so this also shows that the folder is
    // not searched.
    EXPECT_EQ(run.out, "no two packages hold the same bytes\n");
}

}  // namespace
}  // namespace gh::testing
