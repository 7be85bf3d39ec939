// The editing session's history: every edit since the lists were loaded can be taken back and
// made again, in any order of kinds, and what was written to the disk stays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/SessionGame.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using testing::RosterOf;
using testing::SessionGame;

using Edit = std::function<void(RosterEditor&)>;

// The installed list runs A B C, A B C Viper, A C B Viper, C B Viper, C Viper B, C B. Each state
// is recorded on the way, then walked backwards by Undo and forwards by Redo.
TEST(RosterEditor, UndoTakesBackEveryEditInTurnAndRedoMakesThemAgain) {
    const Strings roster{"A", "B", "C"};
    const std::vector<std::pair<const char*, Edit>> edits{
        {"install Viper", [](RosterEditor& e) { e.Install(0); }},
        {"move C up", [](RosterEditor& e) { e.MoveUp(2); }},
        {"remove A, exporting it", [](RosterEditor& e) { e.Uninstall(0); }},
        {"move Viper down (at the end: no step)", [](RosterEditor& e) { e.MoveDown(2); }},
        {"move B down", [](RosterEditor& e) { e.MoveDown(1); }},
        {"remove Viper", [](RosterEditor& e) { e.Uninstall(1); }},
    };
    SessionGame game(roster, {"Viper"});
    std::vector<Strings> states{game.Installed()};
    for (const auto& [name, edit] : edits) {
        edit(game.editor);
        // An edit that changes nothing adds no state, so states has six entries for six edits and
        // five steps. The loops below then expect exactly one Undo or Redo between neighbours.
        if (game.Installed() != states.back()) {
            states.push_back(game.Installed());
        }
    }
    ASSERT_EQ(states.back(), (Strings{"C", "B"}));
    const Strings available{"Viper", "A"};
    EXPECT_EQ(game.Available(), available);

    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(game.editor.CanUndo());
        game.editor.Undo();
        EXPECT_EQ(game.Installed(), states[i - 1]) << "undo to state " << i - 1;
        game.ExpectViewsMirrorLists();
    }
    // Would still be true if moving Viper down from the last row had left a step of its own.
    EXPECT_FALSE(game.editor.CanUndo());
    // With nothing left to take back, Undo() does nothing and names no rows.
    EXPECT_EQ(game.editor.Undo(), RowsToShow{});
    // The package the removal wrote stays, and so does its car.
    EXPECT_EQ(game.Available(), available);
    EXPECT_EQ(game.temp.Read("A.C2C"), testing::CarText("A"));
    // Taken back to the very entries that were loaded, the roster saves as it was.
    game.editor.Save();
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf(roster));

    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(game.editor.CanRedo());
        game.editor.Redo();
        EXPECT_EQ(game.Installed(), states[i]) << "redo to state " << i;
        game.ExpectViewsMirrorLists();
    }
    EXPECT_FALSE(game.editor.CanRedo());
    game.editor.Save();
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf(states.back()));
}

// The row named is where the changed opponent stands afterwards, so Undo and Redo of one move give
// different rows. When the step takes the opponent out of the installed list, there is no row to
// name.
TEST(RosterEditor, UndoAndRedoNameTheRowTheyChange) {
    SessionGame game({"A", "B", "C"}, {"Viper"});
    game.editor.MoveUp(2);  // C to row 1
    EXPECT_EQ(game.editor.Undo(), (RowsToShow{Side::Installed, {2}}));
    EXPECT_EQ(game.editor.Redo(), (RowsToShow{Side::Installed, {1}}));
    game.editor.MoveDown(0);  // A to row 1
    EXPECT_EQ(game.editor.Undo(), (RowsToShow{Side::Installed, {0}}));
    EXPECT_EQ(game.editor.Redo(), (RowsToShow{Side::Installed, {1}}));
    // The list is C A B by now, so this removes A; Undo brings it back at row 1.
    game.editor.Uninstall(1);
    EXPECT_EQ(game.editor.Undo(), (RowsToShow{Side::Installed, {1}}));
    EXPECT_EQ(game.editor.Redo(), RowsToShow{});
    game.editor.Install(0);
    EXPECT_EQ(game.editor.Undo(), RowsToShow{});
    // Installing appends: after C and B the new opponent stands at row 2.
    EXPECT_EQ(game.editor.Redo(), (RowsToShow{Side::Installed, {2}}));
}

TEST(RosterEditor, ANewEditOrALoadForgetsWhatCouldBeMadeAgain) {
    SessionGame game({"A", "B"}, {"Viper"});
    game.editor.Install(0);
    game.editor.Undo();
    EXPECT_TRUE(game.editor.CanRedo());
    // Redoing the install after this move would apply it to a list it was not made on, so the new
    // edit drops it.
    game.editor.MoveUp(1);
    EXPECT_FALSE(game.editor.CanRedo());
    EXPECT_EQ(game.Installed(), (Strings{"B", "A"}));

    // Load() reads the roster from the disk again, which discards the unsaved move along with the
    // history.
    game.editor.Load();
    EXPECT_FALSE(game.editor.CanUndo());
    EXPECT_EQ(game.Installed(), (Strings{"A", "B"}));  // nothing was saved
    // Load() has already emptied the history, so a new edit is made to give Clear() something to
    // forget.
    game.editor.Install(0);
    game.editor.Clear();
    EXPECT_FALSE(game.editor.CanUndo());
}

}  // namespace
}  // namespace gh
