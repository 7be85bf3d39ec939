// gearhoard-cli add, run as the user runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliGameTest.h"
#include "fixtures/ZipBuilder.h"
#include "support/RosterEntries.h"

namespace gh::testing {
namespace {

using fixtures::BuildZip;

// Each test starts with a game folder whose roster holds one car, Alpha. Files to be added are
// written outside that folder, so a package or picture that turns up inside it after a run was put
// there by the command.
class AddCommandTest : public CliGameTest {
  protected:
    void SetUp() override {
        CliGameTest::SetUp();
        Write("data/opponent.txt", RosterOf({"Alpha"}));
    }
    // A downloaded file beside the game folder; its full path.
    std::string Download(const std::string& name, const std::string& bytes) {
        outside.Write("downloads/" + name, bytes);
        return (outside.Path() / "downloads" / name).string();
    }
};

// Matches a part anywhere in the output. The tests lean on this where they leave wording open,
// such as the reason that follows "refused: " and a path.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One run mixes good and bad input. A refused file does not stop the ones after it, but it does
// turn the exit code to 1.
TEST_F(AddCommandTest, PrintsWhatBecameOfEachFileAndFailsWhenAnythingIsRefused) {
    const std::string kestrel = Download("Kestrel.c2c", CarText("Kestrel"));
    const std::string broken = Download("Broken.c2c", "// nothing here\r\n");
    // Four entries for four outcomes: a package, a picture, a file of no use to the game, and a
    // path that climbs out of the folder.
    const std::string zip =
        Download("osprey.zip", BuildZip({{"Osprey/Osprey.c2c", CarText("Osprey")},
                                         {"Osprey/IMGOspCI.TWT", "artwork"},
                                         {"Osprey/read me.txt", "thanks"},
                                         {"../Evil.c2c", CarText("Evil")}}));

    Outcome run = Gearhoard({"add", kestrel, broken, zip});

    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_TRUE(Has(run.out, "added: " + kestrel + " as Kestrel.c2c\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "refused: " + broken + ": ")) << run.out;
    EXPECT_TRUE(Has(run.out, broken + ":1: error: no entry")) << run.out;
    // The program prints game paths with backslashes, while the test reads the same file back with
    // forward slashes.
    EXPECT_TRUE(Has(run.out, "added: " + zip + ": Osprey/IMGOspCI.TWT as " +
                                 "data\\intrface\\carimage\\IMGOspCI.TWT\n"))
        << run.out;
    // The folder inside the zip is dropped from the target name: Osprey/Osprey.c2c lands as
    // Osprey.c2c in the game folder.
    EXPECT_TRUE(Has(run.out, "added: " + zip + ": Osprey/Osprey.c2c as Osprey.c2c\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "left out: " + zip + ": Osprey/read me.txt: ")) << run.out;
    EXPECT_TRUE(Has(run.out, "refused: " + zip + ": ../Evil.c2c: ")) << run.out;
    // Two refusals are counted, Broken.c2c and ../Evil.c2c. The text file that was left out is not
    // one of them.
    EXPECT_EQ(run.err, "gearhoard-cli: 2 files refused\n");
    EXPECT_EQ(Read("Kestrel.c2c"), CarText("Kestrel"));
    EXPECT_EQ(Read("data/intrface/carimage/IMGOspCI.TWT"), "artwork");
    // From the game folder, ../Evil.c2c would be this path in the parent folder.
    EXPECT_FALSE(outside.Exists("Evil.c2c"));
    // Prepared first, as the dialog is: the roster's backup is there.
    EXPECT_EQ(Read("data/OPPONENT.OLD"), RosterOf({"Alpha"}));

    // Adding the same bytes again is a skip and not a failure, so the exit code is 0 and the skip
    // is the whole output.
    run = Gearhoard({"add", kestrel});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "skipped: " + kestrel +
                           ": the game folder holds this package already (Kestrel.c2c)\n");
}

TEST_F(AddCommandTest, NamesThePackagesThatHoldTheAddedCarAlready) {
    // The blank lines in front make these bytes differ from the download and from each other. The
    // packages hold the same car without being the same package, so the new one is added with a
    // note and not skipped.
    Write("kestrel-old.c2c", "\r\n" + CarText("Kestrel"));
    Write("KESTREL 2.c2c", "\r\n\r\n" + CarText("Kestrel"));
    Write("Viper.c2c", CarText("Viper"));
    const std::string kestrel = Download("Kestrel.c2c", CarText("Kestrel"));
    const std::string osprey = Download("Osprey.c2c", CarText("Osprey"));

    const Outcome run = Gearhoard({"add", kestrel, osprey});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The count of 3 is the two older packages plus the one just added.
    EXPECT_TRUE(Has(run.out, "added: " + kestrel +
                                 " as Kestrel.c2c; car \"Kestrel\" is also in KESTREL 2.c2c and "
                                 "kestrel-old.c2c, so the available list shows it 3 times\n"))
        << run.out;
    // The line break right after the file name shows that a car found in no other package gets no
    // such note.
    EXPECT_TRUE(Has(run.out, "added: " + osprey + " as Osprey.c2c\n")) << run.out;
}

TEST_F(AddCommandTest, ArtworkIsReplacedOnlyWithReplace) {
    Write("data/intrface/carimage/IMGOspCI.TWT", "old artwork");
    // The zip spells the name in capitals, yet it meets the existing IMGOspCI.TWT: names are
    // compared ignoring case.
    const std::string zip = Download("osprey.zip", BuildZip({{"IMGOSPCI.TWT", "new artwork"}}));

    Outcome run = Gearhoard({"add", zip});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "skipped: ")) << run.out;
    EXPECT_EQ(Read("data/intrface/carimage/IMGOspCI.TWT"), "old artwork");

    // The same zip again: only the option differs, so it alone accounts for the new bytes.
    run = Gearhoard({"add", "--replace", zip});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "added: ")) << run.out;
    EXPECT_EQ(Read("data/intrface/carimage/IMGOspCI.TWT"), "new artwork");
}

TEST_F(AddCommandTest, AFileErrorNamesTheFileAndKeepsWhatWasAdded) {
    const std::string kestrel = Download("Kestrel.c2c", CarText("Kestrel"));
    const std::string missing = (outside.Path() / "downloads" / "Missing.c2c").string();

    const Outcome run = Gearhoard({"add", kestrel, missing});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.err, "gearhoard-cli: ")) << run.err;
    EXPECT_TRUE(Has(run.err, missing)) << run.err;
    // Kestrel was given before the missing file, so it was in place when the error came, and it is
    // not taken back.
    EXPECT_EQ(Read("Kestrel.c2c"), CarText("Kestrel"));
}

}  // namespace
}  // namespace gh::testing
