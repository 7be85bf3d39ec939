/*
 * Covers edits of a loaded roster: installing packages, uninstalling, finding a car by name and
 * moving entries. The tests write a roster and packages into a temporary game folder, load both
 * lists, edit through game.roster and compare lists, views and files. Edits change the lists in
 * memory, and data/opponent.txt follows when Save is called; an uninstall can also write a package
 * file at once. Row numbers count from zero in the list as it stands at the call, so an earlier
 * edit can shift later rows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/RosterTestSupport.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using testing::Cars;
using testing::CarText;
using testing::Game;
using testing::RosterOf;

TEST(RosterEdit, InstallAppendsACopyOfTheCarAndShowsIt) {
    Game game;
    game.WriteRoster({"Falcon"});
    // Alpha becomes available row 0 and Viper row 1, so 2 is the first row past the end.
    game.WritePackage("a.c2c", "Alpha");
    game.WritePackage("v.c2c", "Viper");
    game.Load();

    EXPECT_EQ(game.roster.Install(2), std::nullopt);  // no such row
    EXPECT_EQ(Cars(game.roster.Installed()), Strings{"Falcon"});

    // The returned row is where the new entry landed: Falcon holds 0, so the first Viper goes to 1
    // and the second to 2.
    EXPECT_EQ(game.roster.Install(1), (RowToShow{Side::Installed, 1}));
    // The same car twice is allowed.
    EXPECT_EQ(game.roster.Install(1), (RowToShow{Side::Installed, 2}));
    EXPECT_EQ(Cars(game.roster.Installed()), (Strings{"Falcon", "Viper", "Viper"}));
    EXPECT_EQ(Cars(game.roster.Available()), (Strings{"Alpha", "Viper"}));
    game.ExpectViewsMirrorLists();

    const COpponent& source = *game.roster.Available()[1];
    const COpponent& copy = *game.roster.Installed()[2];
    EXPECT_NE(&source, &copy);
    // The package's very text and summary, not copies of them.
    EXPECT_TRUE(copy.m_strText.SharesBufferWith(source.m_strText));
    EXPECT_TRUE(copy.m_strSummary.SharesBufferWith(source.m_strSummary));
    EXPECT_EQ(copy.m_strText, source.m_strText);
    EXPECT_EQ(copy.m_nImage, source.m_nImage);
    EXPECT_EQ(copy.m_strImageName, "");

    game.roster.Save();
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"Falcon", "Viper", "Viper"}));
}

// Copies share their text with the package until one is given other text; the assignment must then
// affect that copy alone and not write into the shared buffer.
TEST(RosterEdit, ACopyGivenOtherTextLeavesThePackageAndTheOtherCopiesAsTheyWere) {
    Game game;
    game.WriteRoster({});
    game.WritePackage("v.c2c", "Viper");
    game.Load();
    game.roster.InstallRows({0, 0});
    game.roster.Install(0);
    const COpponent& package = *game.roster.Available()[0];
    for (const auto& copy : game.roster.Installed()) {
        EXPECT_TRUE(copy->m_strText.SharesBufferWith(package.m_strText));
        EXPECT_TRUE(copy->m_strSummary.SharesBufferWith(package.m_strSummary));
    }

    // The middle of the three is changed, which leaves an untouched copy on each side of it, rows
    // 0 and 2.
    COpponent& edited = *game.roster.Installed()[1];
    edited.m_strText = CarText("Mamba");
    edited.m_strSummary = "Car: Mamba\r\n";
    EXPECT_FALSE(edited.m_strText.SharesBufferWith(package.m_strText));
    EXPECT_EQ(package.m_strText, CarText("Viper"));
    EXPECT_NE(package.m_strSummary, edited.m_strSummary);
    for (const std::size_t row : {0, 2}) {
        const COpponent& other = *game.roster.Installed()[row];
        EXPECT_TRUE(other.m_strText.SharesBufferWith(package.m_strText)) << row;
        EXPECT_TRUE(other.m_strSummary.SharesBufferWith(package.m_strSummary)) << row;
    }

    game.roster.Save();
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"Viper", "Mamba", "Viper"}));
}

TEST(RosterEdit, AnAvailableCarIsFoundByItsExactName) {
    Game game;
    game.WriteRoster({});
    game.WritePackage("a.c2c", "Viper");
    game.WritePackage("b.c2c", "VIPER");
    game.WritePackage("c.c2c", "Viper");
    game.Load();

    EXPECT_EQ(game.roster.AvailableRowOf("Viper"), 0u);  // the first of two
    EXPECT_EQ(game.roster.AvailableRowOf("VIPER"), 1u);
    EXPECT_EQ(game.roster.AvailableRowOf("viper"), std::nullopt);
    EXPECT_EQ(game.roster.AvailableRowOf("Vipe"), std::nullopt);
}

TEST(RosterEdit, UninstallOfACarStillAvailableOnlyRemovesIt) {
    Game game;
    game.WriteRoster({"Falcon", "Viper"});
    game.WritePackage("v.c2c", "Viper");
    game.Load();

    // An available package already has this exact car name, so nothing is exported and there is no
    // row to show.
    Removal removal = game.roster.Uninstall(1);
    EXPECT_EQ(removal.package, "");
    EXPECT_EQ(removal.show, std::nullopt);
    ASSERT_NE(removal.removed, nullptr);
    EXPECT_EQ(removal.removed->m_strCar, "Viper");
    EXPECT_EQ(Cars(game.roster.Installed()), Strings{"Falcon"});
    EXPECT_EQ(Cars(game.roster.Available()), Strings{"Viper"});
    EXPECT_EQ(game.temp.Files(), (Strings{"data/opponent.txt", "v.c2c"}));
    game.ExpectViewsMirrorLists();

    // One entry is left, at row 0, so the same call now names a row past the end and changes
    // nothing.
    EXPECT_EQ(game.roster.Uninstall(1).removed, nullptr);  // no such row any more
    EXPECT_EQ(Cars(game.roster.Installed()), Strings{"Falcon"});
}

TEST(RosterEdit, UninstallExportsACarNotAvailableAsAPackage) {
    Game game;
    fixtures::OpponentEntry entry = testing::CarEntry("Mamba");
    // A comment after the last value line belongs to the entry and must go into the package with
    // it.
    entry.comments = {{12, "// the last line"}};
    game.temp.Write("data/opponent.txt",
                    fixtures::RosterText({fixtures::EntryText(testing::CarEntry("Falcon")),
                                          fixtures::EntryText(entry)}));
    game.Load();

    Removal removal = game.roster.Uninstall(1);
    EXPECT_EQ(removal.package, "Mamba.C2C");
    EXPECT_EQ(removal.show, (RowToShow{Side::Available, 0}));
    EXPECT_EQ(game.temp.Read("Mamba.C2C"), fixtures::EntryText(entry));  // nothing else
    EXPECT_TRUE(game.roster.Available()[0]->m_strText.SharesBufferWith(removal.removed->m_strText));
    EXPECT_EQ(Cars(game.roster.Installed()), Strings{"Falcon"});
    EXPECT_EQ(Cars(game.roster.Available()), Strings{"Mamba"});
    game.ExpectViewsMirrorLists();

    // The package is an ordinary one: loaded again, it gives back the same entry.
    game.roster.Save();
    // Save has to come first: the uninstall left data/opponent.txt alone, and a reload without
    // saving would bring Mamba back into the roster.
    game.roster.Clear();
    game.Load();
    EXPECT_EQ(game.roster.Available()[0]->m_strText, fixtures::EntryText(entry));
    EXPECT_EQ(Cars(game.roster.Installed()), Strings{"Falcon"});
}

TEST(RosterEdit, ExportNeverReplacesAnotherPackageNorLeavesTheFolder) {
    Game game;
    // Names match only ignoring case, so they are different cars.
    game.WriteRoster({"VIPER", "../../escape", "CON"});
    game.WritePackage("Viper.c2c", "Viper");
    game.Load();

    // Each removal moves the next entry up to row 0, so the same row three times empties the
    // roster in order.
    for (int i = 0; i < 3; ++i) {
        game.roster.Uninstall(0);
    }
    EXPECT_EQ(Cars(game.roster.Available()), (Strings{"Viper", "VIPER", "../../escape", "CON"}));
    // VIPER.C2C would clash with Viper.c2c where letter case is ignored, so it gets a number;
    // slashes become underscores, and CON, a device name on Windows, gets one in front.
    EXPECT_EQ(game.temp.Files(), (Strings{".._.._escape.C2C", "VIPER (2).C2C", "Viper.c2c",
                                          "_CON.C2C", "data/opponent.txt"}));
    EXPECT_EQ(game.temp.Read("Viper.c2c"), CarText("Viper"));
    EXPECT_EQ(game.temp.Read("VIPER (2).C2C"), CarText("VIPER"));
}

TEST(RosterEdit, MovesSwapNeighboursAndFollowTheMovedEntry) {
    struct Case {
        const char* name;
        std::size_t row;
        bool up;
        Strings cars;
        int shownAfter;  // -1: nothing moved and nothing shown
    };
    // Row 3 is one past the last, so both directions must refuse it, as they refuse a move beyond
    // the top or the end.
    for (const Case& c : std::vector<Case>{
             {"up from the middle", 1, true, {"B", "A", "C"}, 0},
             {"up from the end", 2, true, {"A", "C", "B"}, 1},
             {"up from the top", 0, true, {"A", "B", "C"}, -1},
             {"down from the top", 0, false, {"B", "A", "C"}, 1},
             {"down from the middle", 1, false, {"A", "C", "B"}, 2},
             {"down from the end", 2, false, {"A", "B", "C"}, -1},
             {"up past the end", 3, true, {"A", "B", "C"}, -1},
             {"down past the end", 3, false, {"A", "B", "C"}, -1},
         }) {
        SCOPED_TRACE(c.name);
        Game game;
        game.WriteRoster({"A", "B", "C"});
        game.Load();
        // The result is the row the entry moved to, for example row 1 moved up gives 0, so a
        // caller can keep following it.
        const std::optional<RowToShow> shown =
            c.up ? game.roster.MoveUp(c.row) : game.roster.MoveDown(c.row);
        EXPECT_EQ(Cars(game.roster.Installed()), c.cars);
        game.ExpectViewsMirrorLists();
        if (c.shownAfter >= 0) {
            // The -1 marker has been ruled out here; cast to std::size_t it would be a huge row
            // number.
            EXPECT_EQ(shown, (RowToShow{Side::Installed, static_cast<std::size_t>(c.shownAfter)}));
        } else {
            EXPECT_EQ(shown, std::nullopt);
        }
        game.roster.Save();
        EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf(c.cars));
    }
}

TEST(RosterEdit, CommentsMoveWithTheirEntry) {
    Game game;
    fixtures::OpponentEntry first = testing::CarEntry("First");
    first.comments = {{12, "// after First"}};
    std::string second = CarText("Second");
    game.temp.Write("data/opponent.txt",
                    fixtures::RosterText({fixtures::EntryText(first), second}));
    game.Load();
    // The comment is part of First's text, so it stays right behind First when Second goes to the
    // front.
    game.roster.MoveDown(0);
    game.roster.Save();
    EXPECT_EQ(game.temp.Read("data/opponent.txt"),
              fixtures::RosterText({second, fixtures::EntryText(first)}));
}

TEST(RosterEdit, ListsHoldAnyNumberOfEntries) {
    Game game;
    Strings cars;
    for (int i = 0; i < 2500; ++i) {
        cars.push_back("Car " + std::to_string(i));
    }
    game.WriteRoster(cars);
    game.WritePackage("a.c2c", "Extra");
    game.Load();
    // The new entry gets row 2500, behind all the loaded ones, and must come last in the saved
    // file too.
    game.roster.Install(0);
    cars.push_back("Extra");
    EXPECT_EQ(Cars(game.roster.Installed()), cars);
    game.roster.Save();
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf(cars));
}

}  // namespace
}  // namespace gh
