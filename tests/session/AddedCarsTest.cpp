/*
 * Adds car files to a running session and checks that the available list takes them in while the
 * selected car, the installed list and the undo step stay.
 */
#include <gtest/gtest.h>

#include "support/SessionGame.h"

namespace gh::testing {
namespace {

TEST(AddedCarsTest, TheSessionListsTheCarsAddedInFileOrderKeepingSelectionAndEdits) {
    testing::SessionGame game({"Alpha"}, {"Alpha", "Delta"});
    game.availableView.SelectRow(1);
    game.editor.Install(1);
    ASSERT_TRUE(game.editor.CanUndo());
    game.temp.Write("downloads/Charlie.c2c", CarText("Charlie"));
    game.temp.Write("downloads/Echo.c2c", CarText("Echo"));
    game.temp.Write("downloads/Broken.c2c", "// nothing\r\n");

    // Echo is given before Charlie yet listed after it, and Broken, a lone comment line, is left
    // out without setting report.error.
    const AddReport report = game.editor.AddCars(
        {game.temp.Path() / "downloads/Echo.c2c", game.temp.Path() / "downloads/Broken.c2c",
         game.temp.Path() / "downloads/Charlie.c2c"},
        {});

    ASSERT_FALSE(report.error);
    EXPECT_EQ(game.Available(), (std::vector<std::string>{"Alpha", "Charlie", "Delta", "Echo"}));
    game.ExpectViewsMirrorLists();
    // Delta was selected at row 1; Charlie now stands before it, so the selection must follow to
    // row 2.
    EXPECT_EQ(game.availableView.SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(game.Installed(), (std::vector<std::string>{"Alpha", "Delta"}));
    EXPECT_TRUE(game.editor.CanUndo());
}

}  // namespace
}  // namespace gh::testing
