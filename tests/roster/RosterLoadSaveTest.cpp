/*
 * Checks how CRoster reads data/opponent.txt and the .c2c packages and writes the roster back.
 * Packages are loaded first, then the roster; a failure in either leaves it incomplete, and Save
 * then throws and leaves the file as it was. Clear empties both lists and their views, after which
 * a fresh load can succeed. Entries keep their text as read, comments included, so a saved entry
 * comes out byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "roster/RosterHistory.h"
#include "support/RosterTestSupport.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using testing::CarEntry;
using testing::Cars;
using testing::CarText;
using testing::Game;
using testing::RosterOf;

// FAIL returns from the function it stands in, so this helper has to be void, and a failure here
// does not stop the calling test. The message is checked because Save refuses for other reasons
// too, such as a file changed since it was loaded.
void ExpectRefusedSave(CRoster& roster) {
    try {
        roster.Save();
        FAIL() << "save was not refused";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Cause(), FileCause::Refused);
        EXPECT_EQ(error.FileName(), "data\\opponent.txt");
        EXPECT_NE(error.Message().find("not loaded completely"), std::string::npos);
    }
}

TEST(RosterLoadSave, SavingWhatWasLoadedGivesTheSameBytes) {
    Game game;
    // The comments stand before the first value, between values and after the last. The last of
    // them must count as Falcon's, not as the next entry's.
    fixtures::OpponentEntry commented = CarEntry("Falcon");
    commented.comments = {
        {1, "// first comes the driver"}, {6, "// tuned"}, {12, "// stands under the next header"}};
    fixtures::OpponentEntry trailing = CarEntry("Viper");
    // The trailing comment must not get into the car's name, which is expected as plain Viper
    // below, yet it must survive the save.
    trailing.values[2] = "Viper   // the car";
    std::string roster =
        fixtures::RosterText({commented, trailing, CarEntry("Falcon"), CarEntry("Mamba")});
    game.temp.Write("data/opponent.txt", roster);

    game.Load();
    EXPECT_EQ(Cars(game.roster.Installed()), (Strings{"Falcon", "Viper", "Falcon", "Mamba"}));
    EXPECT_EQ(game.roster.Installed()[0]->m_strText, fixtures::EntryText(commented));
    EXPECT_TRUE(game.roster.IsComplete());
    game.ExpectViewsMirrorLists();

    game.roster.Save();
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), roster);
    // Nothing changed, so no replaced roster is kept and no history file appears.
    EXPECT_EQ(game.temp.Files(), Strings{"data/opponent.txt"});
}

TEST(RosterLoadSave, EmptyRosterRoundTrips) {
    Game game;
    // With a count line and END this is a complete roster of no entries, unlike a file that is
    // empty.
    game.temp.Write("data/opponent.txt", "0\r\n\r\nEND\r\n");
    game.Load();
    EXPECT_TRUE(game.roster.Installed().empty());
    game.roster.Save();
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), "0\r\n\r\nEND\r\n");
}

TEST(RosterLoadSave, ReadsAndWritesAFolderSpelledInUpperCase) {
    Game game;
    game.temp.Write("DATA/OPPONENT.TXT", RosterOf({"Falcon"}));
    game.WritePackage("VIPER.C2C", "Viper");
    game.Load();
    EXPECT_EQ(Cars(game.roster.Available()), Strings{"Viper"});
    EXPECT_EQ(Cars(game.roster.Installed()), Strings{"Falcon"});

    game.roster.Install(0);
    game.roster.Save();
    EXPECT_EQ(game.temp.Read("DATA/OPPONENT.TXT"), RosterOf({"Falcon", "Viper"}));
    // The replaced roster is kept in the folder as it is spelled too.
    const std::string kept =
        "DATA/history/opponent-" + RosterHistory(game.folder).List().at(0).id + ".txt";
    EXPECT_EQ(game.temp.Files(), (Strings{"DATA/OPPONENT.TXT", kept, "VIPER.C2C"}));
}

TEST(RosterLoadSave, TheCountLineIsSkippedNotTrusted) {
    Game game;
    // Blank lines before it are skipped too; a wrong count changes nothing.
    game.temp.Write("data/opponent.txt",
                    "\r\n\r\n" + RosterOf({"A1", "B2", "C3"}).replace(0, 1, "9"));
    game.Load();
    EXPECT_EQ(Cars(game.roster.Installed()), (Strings{"A1", "B2", "C3"}));
    // Saving writes the real count, 3 instead of 9, and drops the leading blank lines.
    game.roster.Save();
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"A1", "B2", "C3"}));
}

TEST(RosterLoadSave, AFirstLineOtherThanTheCountIsTakenForIt) {
    Game game;
    game.temp.Write("data/opponent.txt", "// my roster\r\n" + RosterOf({"Falcon"}));
    game.roster.LoadAvailable();
    EXPECT_THROW(game.roster.LoadInstalled(), FileError);
    // The comment stood in for the count; the count became the first value line, which leaves
    // the last description and "END" as an entry cut short, so the roster is not saved.
    ASSERT_EQ(game.roster.Installed().size(), 1u);
    EXPECT_EQ(game.roster.Installed()[0]->m_strText.View().substr(0, 3), "1\r\n");
    ASSERT_TRUE(game.roster.Cut());
    EXPECT_EQ(game.roster.Cut()->valueLines, 2);
    ExpectRefusedSave(game.roster);
}

TEST(RosterLoadSave, AvailableCarsComeFromEveryPackageOfTheFolder) {
    Game game;
    game.WriteRoster({});
    game.WritePackage("b.c2c", "Beta");
    game.WritePackage("A.C2C", "Alpha");
    game.WritePackage("c.C2c", "Gamma");
    // Only the first entry of a package is taken, so Second never appears.
    game.temp.Write("two.c2c", CarText("First") + CarText("Second"));
    game.temp.Write("short.c2c", "only\r\nthree\r\nlines\r\n");  // no entry: skipped
    game.WritePackage("old.c2c.bak", "Backup");
    game.WritePackage("data/inside.c2c", "Elsewhere");
    std::filesystem::create_directory(game.temp.Path() / "folder.c2c");

    game.Load();
    // Rows follow the file names, not the car names: First comes last because its file is two.c2c.
    EXPECT_EQ(Cars(game.roster.Available()), (Strings{"Alpha", "Beta", "Gamma", "First"}));
    game.ExpectViewsMirrorLists();
}

TEST(RosterLoadSave, EveryEntryAsksThePreviewLookup) {
    testing::TempFolder temp;
    temp.Write("data/opponent.txt", RosterOf({"Falcon", "Mamba"}));
    temp.Write("v.c2c", CarText("Viper"));
    GameFolder folder(temp.Path());
    // The lookup answers 4 for one image name and -1 for others; the answer ends up in m_nImage of
    // packages and roster entries alike.
    CRoster roster(folder, [](const std::string& name) { return name == "IMGMam" ? 4 : -1; });
    roster.LoadAvailable();
    roster.LoadInstalled();
    EXPECT_EQ(roster.Available()[0]->m_nImage, -1);
    EXPECT_EQ(roster.Installed()[0]->m_nImage, -1);
    EXPECT_EQ(roster.Installed()[1]->m_nImage, 4);
}

TEST(RosterLoadSave, AMissingOrEmptyRosterIsAnErrorAndBlocksSaving) {
    // The null pointer stands for no file at all. Its cast is needed because the loop's list must
    // hold one type, const char*.
    for (const char* contents : {static_cast<const char*>(nullptr), "", "\r\n\r\n"}) {
        Game game;
        if (contents != nullptr) {
            game.temp.Write("data/opponent.txt", contents);
        }
        game.roster.LoadAvailable();
        try {
            game.roster.LoadInstalled();
            FAIL() << "loaded";
        } catch (const FileError& error) {
            EXPECT_EQ(error.FileName(), "data\\opponent.txt");
            EXPECT_EQ(error.Cause(),
                      contents == nullptr ? FileCause::NotFound : FileCause::EndOfFile);
        }
        EXPECT_FALSE(game.roster.IsComplete());
        ExpectRefusedSave(game.roster);
        // The refused save must not create a roster where there was none.
        EXPECT_EQ(game.temp.Files(),
                  contents == nullptr ? Strings{} : Strings{"data/opponent.txt"});
    }
}

TEST(RosterLoadSave, NothingIsSavedBeforeTheRosterWasLoaded) {
    Game game;
    game.WriteRoster({"Falcon"});
    ExpectRefusedSave(game.roster);
    game.Load();
    // Clear leaves an empty list, and saving that would wipe Falcon from the disk, so it counts as
    // not loaded.
    game.roster.Clear();
    ExpectRefusedSave(game.roster);
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"Falcon"}));
}

TEST(RosterLoadSave, AFileThatFailsToReadBlocksSaving) {
#ifdef _WIN32
    GTEST_SKIP() << "links the unreadable file into the folder, which needs symbolic links";
#endif
    if (!testing::HaveUnreadableFile()) {
        GTEST_SKIP() << "no file here whose reads fail";
    }
    {
        // A roster that fails part way must not be saved over with the entries read so far.
        Game game;
        // This file is written only so that the data folder exists for the link.
        game.temp.Write("data/keep.txt", "");
        std::filesystem::create_symlink(testing::kUnreadableFile,
                                        game.temp.Path() / "data/opponent.txt");
        game.roster.LoadAvailable();
        EXPECT_THROW(game.roster.LoadInstalled(), FileError);
        ExpectRefusedSave(game.roster);
    }
    {
        // A package that fails ends loading; the roster is then not read at all.
        Game game;
        game.WriteRoster({"Falcon"});
        game.WritePackage("a.c2c", "Alpha");
        // b.c2c comes after a.c2c, so Alpha is already in the list when the read fails.
        std::filesystem::create_symlink(testing::kUnreadableFile, game.temp.Path() / "b.c2c");
        try {
            game.roster.LoadAvailable();
            FAIL() << "loaded";
        } catch (const FileError& error) {
            EXPECT_EQ(error.FileName(), "b.c2c");
        }
        EXPECT_EQ(Cars(game.roster.Available()), Strings{"Alpha"});
        // This call does not throw, but the failed package still counts, so the roster stays
        // incomplete.
        game.roster.LoadInstalled();  // even if a caller goes on
        ExpectRefusedSave(game.roster);
        EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"Falcon"}));

        // Hidden and shown again once the package is fixed: saving is allowed again.
        game.roster.Clear();
        // Removing takes away the link, not the file it points to.
        std::filesystem::remove(game.temp.Path() / "b.c2c");
        game.Load();
        EXPECT_TRUE(game.roster.IsComplete());
    }
}

TEST(RosterLoadSave, ClearEmptiesBothListsAndViews) {
    Game game;
    game.WriteRoster({"Falcon", "Mamba"});
    game.WritePackage("v.c2c", "Viper");
    game.Load();
    // A row is selected first to see that Clear drops the selection, leaving -1, along with the
    // rows.
    game.installedView.SelectRow(1);
    game.roster.Clear();
    EXPECT_TRUE(game.roster.Available().empty());
    EXPECT_TRUE(game.roster.Installed().empty());
    EXPECT_TRUE(game.availableView.Rows().empty());
    EXPECT_TRUE(game.installedView.Rows().empty());
    EXPECT_EQ(game.installedView.SelectedRow(), -1);

    game.Load();  // shown again
    EXPECT_EQ(Cars(game.roster.Installed()), (Strings{"Falcon", "Mamba"}));
    game.ExpectViewsMirrorLists();
}

}  // namespace
}  // namespace gh
