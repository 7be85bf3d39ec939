// The buttons' edits: on the row selected in a view, selecting and showing what the edit names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/SelectionGame.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using testing::SelectionGame;

// A row in each view, with -1 standing for no row; the same shape serves for what is selected
// beforehand, selected afterwards and scrolled into view.
struct Selection {
    int available;
    int installed;
};

struct Case {
    const char* name;
    Selection before;
    std::function<void(SelectionEdits&)> edit;
    Strings installed;
    Strings available;
    Selection after;
    Selection shown;  // -1: nothing shown on that side
};

TEST(SelectionEdits, EachEditActsOnTheSelectedRowAndShowsTheRowItNames) {
    const auto install = [](SelectionEdits& e) { e.Install(); };
    const auto uninstall = [](SelectionEdits& e) { e.Uninstall(); };
    const auto up = [](SelectionEdits& e) { e.MoveUp(); };
    const auto down = [](SelectionEdits& e) { e.MoveDown(); };
    const Strings roster{"Falcon", "Mamba", "Viper"};
    const Strings packages{"Alpha", "Viper"};
    // In "install", available row 1 is Viper, so a second Viper lands at the end of the installed
    // list, row 3, which is then selected and shown. In "remove and export", Mamba has no entry
    // among the packages, so it joins them as row 2; the Viper of "remove a car still available"
    // has one, so the available list stays as it was.
    for (const Case& c : std::vector<Case>{
             {"install",
              {1, -1},
              install,
              {"Falcon", "Mamba", "Viper", "Viper"},
              packages,
              {1, 3},
              {-1, 3}},
             {"install, nothing selected", {-1, 0}, install, roster, packages, {-1, 0}, {-1, -1}},
             {"remove a car still available",
              {-1, 2},
              uninstall,
              {"Falcon", "Mamba"},
              packages,
              {-1, -1},
              {-1, -1}},
             {"remove and export",
              {0, 1},
              uninstall,
              {"Falcon", "Viper"},
              {"Alpha", "Viper", "Mamba"},
              {2, -1},
              {2, -1}},
             {"remove, nothing selected", {0, -1}, uninstall, roster, packages, {0, -1}, {-1, -1}},
             {"up", {-1, 1}, up, {"Mamba", "Falcon", "Viper"}, packages, {-1, 0}, {-1, 0}},
             {"up at the top", {-1, 0}, up, roster, packages, {-1, 0}, {-1, -1}},
             {"down", {-1, 1}, down, {"Falcon", "Viper", "Mamba"}, packages, {-1, 2}, {-1, 2}},
             {"down at the end", {-1, 2}, down, roster, packages, {-1, 2}, {-1, -1}},
             {"up, nothing selected", {0, -1}, up, roster, packages, {0, -1}, {-1, -1}},
             {"down, nothing selected", {0, -1}, down, roster, packages, {0, -1}, {-1, -1}},
         }) {
        SCOPED_TRACE(c.name);
        // A fresh game for each case, so no edit or selection carries over into the next.
        SelectionGame game(roster, packages);
        if (c.before.available >= 0) {
            game.availableView.SelectRow(c.before.available);
        }
        if (c.before.installed >= 0) {
            game.installedView.SelectRow(c.before.installed);
        }
        c.edit(game.edits);
        EXPECT_EQ(game.Installed(), c.installed);
        EXPECT_EQ(game.Available(), c.available);
        game.ExpectViewsMirrorLists();
        EXPECT_EQ(game.availableView.SelectedRow(), c.after.available);
        EXPECT_EQ(game.installedView.SelectedRow(), c.after.installed);
        // ShowCount() tells a view that was never asked to show a row from one that was, and the
        // first kind compares as -1.
        EXPECT_EQ(game.availableView.ShowCount() ? game.availableView.ShownRow() : -1,
                  c.shown.available);
        EXPECT_EQ(game.installedView.ShowCount() ? game.installedView.ShownRow() : -1,
                  c.shown.installed);
    }
}

TEST(SelectionEdits, UndoAndRedoShowTheRowTheyChange) {
    SelectionGame game({"Falcon", "Mamba"}, {"Viper"});
    game.installedView.SelectRow(0);
    game.edits.Uninstall();  // exports Falcon
    // With nothing selected here, the row 0 found after Undo() must have been selected by Undo()
    // itself.
    EXPECT_EQ(game.installedView.SelectedRow(), -1);

    game.edits.Undo();
    // The outer parentheses keep the preprocessor from taking the comma inside the braces as a
    // separator of macro arguments; the one-name list further down has no comma and needs none.
    EXPECT_EQ(game.Installed(), (Strings{"Falcon", "Mamba"}));
    EXPECT_EQ(game.installedView.SelectedRow(), 0);
    EXPECT_EQ(game.installedView.ShownRow(), 0);
    game.ExpectViewsMirrorLists();

    game.edits.Redo();
    EXPECT_EQ(game.Installed(), Strings{"Mamba"});
    game.ExpectViewsMirrorLists();
}

}  // namespace
}  // namespace gh
