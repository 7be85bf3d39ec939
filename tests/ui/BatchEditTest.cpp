// Edits of several selected rows: each is one step, acts in row order, and leaves the rows it made
// or moved selected with the focus on the last of them; a removal that cannot write its package
// stops the edit there.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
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

// A view's focused row; -1 for none.
struct Focus {
    int available;
    int installed;
};

struct Case {
    const char* name;
    Rows availableBefore;
    Rows installedBefore;
    std::function<BatchEdit(SelectionEdits&)> edit;
    Strings installed;
    Strings available;
    Rows availableAfter;
    Rows installedAfter;
    Focus focusAfter;
};

void ExpectSelectionAfter(const SelectionGame& game, const Case& c) {
    EXPECT_EQ(game.availableView.SelectedRows(), c.availableAfter);
    EXPECT_EQ(game.installedView.SelectedRows(), c.installedAfter);
    EXPECT_EQ(game.availableView.FocusedRow(), c.focusAfter.available);
    EXPECT_EQ(game.installedView.FocusedRow(), c.focusAfter.installed);
}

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
              {4, 5},
              {1, 5}},
             {"remove two, exporting both",
              {},
              {0, 2},
              uninstall,
              {"B", "D"},
              {"Mamba", "Viper", "A", "C"},
              {2, 3},
              {},
              {3, -1}},
             {"up together", {}, {1, 2}, up, {"B", "C", "A", "D"}, kPackages, {}, {0, 1}, {-1, 1}},
             {"up with the first at the top",
              {},
              {0, 2},
              up,
              kRoster,
              kPackages,
              {},
              {0, 2},
              {-1, 2}},
             {"down together",
              {},
              {1, 2},
              down,
              {"A", "D", "B", "C"},
              kPackages,
              {},
              {2, 3},
              {-1, 3}},
             {"down with the last at the end",
              {},
              {1, 3},
              down,
              kRoster,
              kPackages,
              {},
              {1, 3},
              {-1, 3}},
             {"rows apart move apart",
              {},
              {0, 2},
              down,
              {"B", "A", "D", "C"},
              kPackages,
              {},
              {1, 3},
              {-1, 3}},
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
        ExpectSelectionAfter(game, c);

        // One step, whatever the number of rows; made again, it selects what it did the first
        // time.
        game.edits.Undo();
        EXPECT_EQ(game.Installed(), kRoster);
        EXPECT_FALSE(game.editor.CanUndo());
        game.edits.Redo();
        EXPECT_EQ(game.Installed(), c.installed);
        game.ExpectViewsMirrorLists();
        ExpectSelectionAfter(game, c);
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

// A row a list does not hold (its size, or any past it) is left out of the edit, never acted on;
// an edit left with no rows makes no step.
TEST(BatchEdits, RowsAtOrPastTheEndOfAListAreLeftOut) {
    using Indices = std::vector<std::size_t>;
    constexpr std::size_t kFar = SIZE_MAX;
    const auto install = [](RosterEditor& e, const Indices& rows) { return e.Install(rows); };
    const auto uninstall = [](RosterEditor& e, const Indices& rows) { return e.Uninstall(rows); };
    const auto up = [](RosterEditor& e, const Indices& rows) { return e.MoveUp(rows); };
    const auto down = [](RosterEditor& e, const Indices& rows) { return e.MoveDown(rows); };
    struct PastEnd {
        const char* name;
        std::function<BatchEdit(RosterEditor&, const Indices&)> edit;
        Indices rows;
        std::size_t done;
        Strings installed;
    };
    // A case on its own: one that throws, or stops before its undo, leaves the others to run.
    const auto check = [](const PastEnd& c) {
        SelectionGame game(kRoster, kPackages);
        BatchEdit batch;
        ASSERT_NO_THROW(batch = c.edit(game.editor, c.rows));
        EXPECT_FALSE(batch.error.has_value());
        ASSERT_EQ(batch.done, c.done);
        EXPECT_LE(batch.total, 1u);
        ASSERT_EQ(game.Installed(), c.installed);
        game.ExpectViewsMirrorLists();
        // The step holds only rows that were there: taking it back gives the list as it was.
        ASSERT_EQ(game.editor.CanUndo(), c.done > 0);
        game.edits.Undo();
        EXPECT_EQ(game.Installed(), kRoster);
        game.ExpectViewsMirrorLists();
    };
    // Four installed rows and two available ones.
    for (const PastEnd& c : std::vector<PastEnd>{
             {"install", install, {1, 2, 9, kFar}, 1, {"A", "B", "C", "D", "Viper"}},
             {"install, none held", install, {2, kFar}, 0, kRoster},
             {"remove", uninstall, {3, 4, kFar}, 1, {"A", "B", "C"}},
             {"remove, none held", uninstall, {4}, 0, kRoster},
             {"up", up, {3, 4, kFar}, 1, {"A", "B", "D", "C"}},
             {"up, none held", up, {4}, 0, kRoster},
             {"down", down, {2, 4, 5}, 1, {"A", "B", "D", "C"}},
             {"down, the last row and one past it", down, {3, 4}, 0, kRoster},
             {"down, none held", down, {4, kFar}, 0, kRoster},
         }) {
        SCOPED_TRACE(c.name);
        check(c);
    }

    // One row is an edit of several that holds one.
    SelectionGame game(kRoster, kPackages);
    EXPECT_EQ(game.editor.Install(2), std::nullopt);
    EXPECT_EQ(game.editor.Uninstall(4).removed, nullptr);
    EXPECT_EQ(game.editor.MoveUp(4), std::nullopt);
    EXPECT_EQ(game.editor.MoveDown(4), std::nullopt);
    EXPECT_EQ(game.Installed(), kRoster);
    EXPECT_EQ(game.Available(), kPackages);
    EXPECT_FALSE(game.editor.CanUndo());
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

// However many rows an edit names, it, its undo and its redo reach each view as one call: a
// view taking them a row at a time shifts its other rows once for each, which is quadratic.
TEST(BatchEdits, AnEditAndItsUndoAndRedoAreOneChangeToEachView) {
    constexpr int kRows = 4000;
    Strings roster;
    for (int row = 0; row < kRows; ++row) {
        roster.push_back(kPackages[static_cast<std::size_t>(row % 2)]);
    }
    roster.push_back("Cobra");
    Rows everyOther;
    for (int row = 1; row < kRows; row += 2) {
        everyOther.push_back(row);
    }
    const auto uninstall = [](SelectionEdits& e) { return e.Uninstall(); };
    const auto up = [](SelectionEdits& e) { return e.MoveUp(); };
    const auto down = [](SelectionEdits& e) { return e.MoveDown(); };
    const auto install = [](SelectionEdits& e) { return e.Install(); };
    struct Counted {
        const char* name;
        std::function<BatchEdit(SelectionEdits&)> edit;
        Rows installedSelected;
        // Calls into the available view the edit makes (an export joins it); its undo and redo
        // leave that list alone.
        int availableChanges;
    };
    for (const Counted& c : std::vector<Counted>{
             {"remove every other row", uninstall, everyOther, 0},
             {"remove every other row and one car to export", uninstall,
              [&] {
                  Rows rows = everyOther;
                  rows.push_back(kRows);
                  return rows;
              }(),
              1},
             {"remove them all", uninstall,
              [] {
                  Rows rows(kRows);
                  for (int row = 0; row < kRows; ++row) {
                      rows[static_cast<std::size_t>(row)] = row;
                  }
                  return rows;
              }(),
              0},
             {"up every other row", up, everyOther, 0},
             {"down every other row", down, everyOther, 0},
             {"install", install, {}, 0},
         }) {
        SCOPED_TRACE(c.name);
        SelectionGame game(roster, kPackages);
        game.availableView.SelectRows({0, 1}, 1);
        game.installedView.SelectRows(c.installedSelected, -1);
        const Strings before = game.Installed();
        const auto expectOneChange = [&](const std::function<void()>& act, int available) {
            const int installedBefore = game.installedView.ChangeCount();
            const int availableBefore = game.availableView.ChangeCount();
            act();
            EXPECT_EQ(game.installedView.ChangeCount() - installedBefore, 1);
            EXPECT_EQ(game.availableView.ChangeCount() - availableBefore, available);
            game.ExpectViewsMirrorLists();
        };
        expectOneChange([&] { EXPECT_FALSE(c.edit(game.edits).error.has_value()); },
                        c.availableChanges);
        const Strings after = game.Installed();
        ASSERT_NE(after, before);
        expectOneChange([&] { game.edits.Undo(); }, 0);
        EXPECT_EQ(game.Installed(), before);
        expectOneChange([&] { game.edits.Redo(); }, 0);
        EXPECT_EQ(game.Installed(), after);
        expectOneChange([&] { game.edits.Undo(); }, 0);
        EXPECT_EQ(game.Installed(), before);
    }
}

}  // namespace
}  // namespace gh
