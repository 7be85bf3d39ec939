// Edits of several selected rows: each is one step, acts in row order, and leaves the rows it made
// or moved selected; a removal that cannot write its package stops the edit there.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "support/FaultInjection.h"
#include "ui/SelectionGame.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using Rows = std::vector<int>;
using testing::SelectionGame;

const Strings kRoster{"A", "B", "C", "D"};
const Strings kPackages{"Mamba", "Viper"};

struct Case {
    const char* name;
    Rows availableBefore;
    Rows installedBefore;
    std::function<BatchEdit(SelectionEdits&)> edit;
    Strings installed;
    Strings available;
    Rows availableAfter;
    Rows installedAfter;
};

TEST(BatchEdits, SelectedRowsAreEditedTogetherAsOneStep) {
    const auto install = [](SelectionEdits& e) { return e.Install(); };
    const auto uninstall = [](SelectionEdits& e) { return e.Uninstall(); };
    const auto up = [](SelectionEdits& e) { return e.MoveUp(); };
    const auto down = [](SelectionEdits& e) { return e.MoveDown(); };
    for (const Case& c : std::vector<Case>{
             {"install two, in list order",
              {0, 1},
              {2},
              install,
              {"A", "B", "C", "D", "Mamba", "Viper"},
              kPackages,
              {0, 1},
              {4, 5}},
             {"remove two, exporting both",
              {},
              {0, 2},
              uninstall,
              {"B", "D"},
              {"Mamba", "Viper", "A", "C"},
              {2, 3},
              {}},
             {"up together", {}, {1, 2}, up, {"B", "C", "A", "D"}, kPackages, {}, {0, 1}},
             {"up with the first at the top", {}, {0, 2}, up, kRoster, kPackages, {}, {0, 2}},
             {"down together", {}, {1, 2}, down, {"A", "D", "B", "C"}, kPackages, {}, {2, 3}},
             {"down with the last at the end", {}, {1, 3}, down, kRoster, kPackages, {}, {1, 3}},
             {"rows apart move apart",
              {},
              {0, 2},
              down,
              {"B", "A", "D", "C"},
              kPackages,
              {},
              {1, 3}},
         }) {
        SCOPED_TRACE(c.name);
        SelectionGame game(kRoster, kPackages);
        if (!c.availableBefore.empty()) {
            game.availableView.SelectRows(c.availableBefore, c.availableBefore.back());
        }
        if (!c.installedBefore.empty()) {
            game.installedView.SelectRows(c.installedBefore, c.installedBefore.back());
        }
        c.edit(game.edits);
        EXPECT_EQ(game.Installed(), c.installed);
        EXPECT_EQ(game.Available(), c.available);
        game.ExpectViewsMirrorLists();
        EXPECT_EQ(game.availableView.SelectedRows(), c.availableAfter);
        EXPECT_EQ(game.installedView.SelectedRows(), c.installedAfter);

        // One step, whatever the number of rows.
        game.edits.Undo();
        EXPECT_EQ(game.Installed(), kRoster);
        EXPECT_FALSE(game.editor.CanUndo());
        game.edits.Redo();
        EXPECT_EQ(game.Installed(), c.installed);
        game.ExpectViewsMirrorLists();
    }
}

TEST(BatchEdits, UndoSelectsTheRowsItPutBack) {
    SelectionGame game({"A", "B", "C", "D", "E"}, kPackages);
    game.installedView.SelectRows({1, 3, 4}, 4);
    game.edits.Uninstall();
    ASSERT_EQ(game.Installed(), (Strings{"A", "C"}));
    game.edits.Undo();
    EXPECT_EQ(game.Installed(), (Strings{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(game.installedView.SelectedRows(), (Rows{1, 3, 4}));
    EXPECT_EQ(game.installedView.ShownRow(), 4);
}

TEST(BatchEdits, ARemovalThatCannotWriteItsPackageStopsTheEditThere) {
    // How many file operations one export takes.
    long perExport = 0;
    {
        SelectionGame game({"A"}, {});
        game.installedView.SelectRow(0);
        faults::Disarm();
        game.edits.Uninstall();
        perExport = faults::Count();
    }
    ASSERT_GT(perExport, 0);
    SelectionGame game(kRoster, kPackages);
    game.installedView.SelectRows({0, 1, 2}, 2);
    faults::Arm(perExport + 1, ENOSPC);
    const BatchEdit batch = game.edits.Uninstall();
    faults::Disarm();

    EXPECT_EQ(batch.done, 1u);
    EXPECT_EQ(batch.total, 3u);
    ASSERT_TRUE(batch.error.has_value());
    EXPECT_EQ(batch.error->SystemError(), ENOSPC);
    // What was done stays done, and is one step.
    EXPECT_EQ(game.Installed(), (Strings{"B", "C", "D"}));
    EXPECT_EQ(game.Available(), (Strings{"Mamba", "Viper", "A"}));
    EXPECT_EQ(game.temp.Read("A.C2C"), testing::CarText("A"));
    EXPECT_FALSE(game.temp.Exists("B.C2C"));
    game.ExpectViewsMirrorLists();
    game.edits.Undo();
    EXPECT_EQ(game.Installed(), kRoster);
}

}  // namespace
}  // namespace gh
