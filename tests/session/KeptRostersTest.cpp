// Kept rosters in the editing session: listed against the installed list, and put in its place
// as one step that Undo takes back whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/FileError.h"
#include "support/SessionGame.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using testing::RosterOf;
using testing::SessionGame;

// Three saves: kept are A B C (oldest), then A B C Viper, then B A C Viper.
struct GameWithHistory : SessionGame {
    // Each save keeps the roster it replaces, so three saves leave three kept rosters and A C on
    // the disk. The edits stay undoable after the saves, which a test below relies on.
    GameWithHistory() : SessionGame({"A", "B", "C"}, {"Viper"}) {
        editor.Install(0);
        editor.Save();
        editor.MoveUp(1);
        editor.Save();
        // Viper at row 3 goes before B at row 0: the other way round, Viper would have slid up to
        // row 2.
        editor.Uninstall(3);
        editor.Uninstall(0);
        editor.Save();
    }
};

TEST(KeptRosters, ListsEachKeptRosterNewestFirstComparedWithTheInstalledList) {
    GameWithHistory game;
    ASSERT_EQ(game.Installed(), (Strings{"A", "C"}));
    const std::vector<KeptRosterSummary> kept = game.editor.KeptRosters();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].opponents, 4u);
    // The difference is what putting the roster back would do to A C. B A C Viper adds two; A and
    // C keep their order relative to each other, so nothing counts as moved.
    EXPECT_EQ(kept[0].difference->added, (Strings{"B", "Viper"}));
    EXPECT_TRUE(kept[0].difference->removed.empty());
    EXPECT_TRUE(kept[0].difference->moved.empty());
    EXPECT_EQ(kept[1].opponents, 4u);
    EXPECT_EQ(DescribeDifference(*kept[1].difference), "2 added");
    EXPECT_EQ(kept[2].opponents, 3u);
    EXPECT_EQ(DescribeDifference(*kept[2].difference), "1 added");
    // Ids compare as text, and a later save must have the greater one.
    EXPECT_GT(kept[0].roster.id, kept[2].roster.id);
}

TEST(KeptRosters, PuttingOneBackIsOneStepThatUndoAndRedoTakeWhole) {
    GameWithHistory game;
    const std::string oldest = game.editor.KeptRosters().back().roster.id;
    // An unsaved move comes first, so that the state before the put, C A, differs from the saved A
    // C and Undo has to tell the two apart.
    game.editor.MoveDown(0);
    const Strings before = game.Installed();
    ASSERT_EQ(before, (Strings{"C", "A"}));

    const RowsToShow shown = game.editor.PutKeptRoster(oldest);
    EXPECT_EQ(game.Installed(), (Strings{"A", "B", "C"}));
    EXPECT_EQ(shown, (RowsToShow{Side::Installed, {0, 1, 2}}));
    game.ExpectViewsMirrorLists();
    // Nothing is written until a save.
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"A", "C"}));

    game.editor.Undo();
    EXPECT_EQ(game.Installed(), before);
    game.ExpectViewsMirrorLists();
    // The first Undo took back the whole put; this one takes back the MoveDown, and the two Redo
    // calls below repeat both in order.
    game.editor.Undo();
    EXPECT_EQ(game.Installed(), (Strings{"A", "C"}));
    game.editor.Redo();
    game.editor.Redo();
    EXPECT_EQ(game.Installed(), (Strings{"A", "B", "C"}));
    game.ExpectViewsMirrorLists();
    EXPECT_FALSE(game.editor.CanRedo());

    // Saved, it is the installed roster again, and the one it replaced is kept in turn.
    game.editor.Save();
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"A", "B", "C"}));
    // The two opponents are A and C, the roster that was on the disk until this save.
    EXPECT_EQ(game.editor.KeptRosters().front().opponents, 2u);
}

TEST(KeptRosters, OneThatCannotBeReadOrIsNotKeptChangesNothing) {
    GameWithHistory game;
    const std::vector<KeptRosterSummary> kept = game.editor.KeptRosters();
    // Ends partway through the entries of a two-opponent roster, so the file is there but cannot
    // be parsed whole.
    const std::string cut = RosterOf({"A", "B"}).substr(0, RosterOf({"A", "B"}).size() / 2 + 40);
    game.temp.Write("data/history/opponent-" + kept[0].roster.id + ".txt", cut);
    std::filesystem::remove(game.temp.Path() / "data/history" /
                            ("opponent-" + kept[1].roster.id + ".txt"));
    // Four ways to fail: a file cut short, a listed file since deleted, an id that was never kept,
    // and an id with a step to the parent folder. named is what the error must give as its file
    // name.
    const struct {
        std::string id;
        std::string named;
    } cases[] = {
        {kept[0].roster.id, kept[0].roster.gamePath},
        {kept[1].roster.id, "data\\history\\" + kept[1].roster.id},
        {"20200101-000000", "data\\history\\20200101-000000"},
        {"..\\opponent", "data\\history\\..\\opponent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        try {
            game.editor.PutKeptRoster(c.id);
            ADD_FAILURE() << "put back";
        } catch (const FileError& error) {
            EXPECT_EQ(error.FileName(), c.named);
        }
        EXPECT_EQ(game.Installed(), (Strings{"A", "C"}));
        game.ExpectViewsMirrorLists();
    }
    // Still listed, with why, beside the one kept whole.
    const std::vector<KeptRosterSummary> left = game.editor.KeptRosters();
    // Of three kept rosters the deleted one drops out, leaving the cut one with its problem and
    // the oldest, A B C.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].roster.id, kept[0].roster.id);
    EXPECT_NE(left[0].problem.find("opponent-" + kept[0].roster.id), std::string::npos)
        << left[0].problem;
    EXPECT_TRUE(left[1].problem.empty());
    EXPECT_EQ(left[1].opponents, 3u);
    EXPECT_FALSE(game.editor.CanRedo());
    // Had a failed put left a step, this Undo would take that back and still show A C. It reaches
    // the last edit of the fixture instead, the removal of B.
    game.editor.Undo();
    EXPECT_EQ(game.Installed(), (Strings{"B", "A", "C"}));
}

}  // namespace
}  // namespace gh
