// Named rosters in the editing session: listed against the installed list, and put in its place
// as one step that Undo takes back whole and a save writes, keeping the roster it replaces.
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

TEST(NamedRostersInTheEditor, PuttingOneInPlaceIsOneStepThatASaveWritesKeepingTheOldRoster) {
    SessionGame game({"A", "B", "C"}, {"Viper"});
    game.temp.Write("data/rosters/short.txt",
                    "2 // roster name: Short" + RosterOf({"A", "C"}).substr(1));
    game.editor.Uninstall(1);
    game.editor.Install(0);
    ASSERT_EQ(game.Installed(), (Strings{"A", "C", "Viper"}));

    const std::vector<NamedRosterSummary> listed = game.editor.NamedRosters();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].roster.name, "Short");
    EXPECT_EQ(DescribeDifference(*listed[0].difference), "1 removed");

    const RowsToShow shown = game.editor.PutNamedRoster("Short");
    EXPECT_EQ(game.Installed(), (Strings{"A", "C"}));
    EXPECT_EQ(shown, (RowsToShow{Side::Installed, {0, 1}}));
    game.ExpectViewsMirrorLists();
    EXPECT_EQ(DescribeDifference(*game.editor.NamedRosters()[0].difference), "the same");
    game.editor.Undo();
    EXPECT_EQ(game.Installed(), (Strings{"A", "C", "Viper"}));
    game.ExpectViewsMirrorLists();
    game.editor.Redo();

    game.editor.Save();
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"A", "C"}));
    // The roster on the disk before is the one kept, not the edits in between.
    const std::vector<KeptRosterSummary> kept = game.editor.KeptRosters();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(game.temp.Read("data/history/opponent-" + kept[0].roster.id + ".txt"),
              RosterOf({"A", "B", "C"}));
}

TEST(NamedRostersInTheEditor, OneNotThereOrThatCannotBeReadChangesNothing) {
    SessionGame game({"A", "B"}, {});
    const std::string whole = RosterOf({"A", "B"});
    game.temp.Write("data/rosters/Cut.txt", whole.substr(0, whole.size() - 40));
    for (const char* name : {"Cut", "cut", "Missing"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(game.editor.PutNamedRoster(name), FileError);
        EXPECT_EQ(game.Installed(), (Strings{"A", "B"}));
        EXPECT_FALSE(game.editor.CanUndo());
    }
}

}  // namespace
}  // namespace gh
