/*
 * Checks putting the backup opponent.old back as the game's roster. When a roster is replaced, its
 * bytes must survive both in the history and in opponent.before-restore.txt. The outcome tells
 * apart a plain copy, a copy with the old roster kept, a repeated restore and a missing backup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/GameFolder.h"
#include "roster/RestoreRoster.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using Outcome = RestoredRoster::Outcome;

// Neither text has real entries, as restoring works on the bytes without needing a readable
// roster.
const std::string kBackup = "3\r\n\r\nthe roster as the game came\r\nEND\r\n";
const std::string kEdited = "1\r\n\r\nthe roster after a year of edits\r\nEND\r\n";

// The order of the members matters: folder is made from temp's path, so temp must come first.
struct Game {
    testing::TempFolder temp;
    GameFolder folder{temp.Path()};
};

TEST(RestoreRoster, PutsTheBackupBackAndKeepsTheReplacedRoster) {
    Game game;
    // The odd letter case shows that files are found in any case and that the existing spelling is
    // kept when written.
    game.temp.Write("Data/opponent.TXT", kEdited);
    game.temp.Write("Data/Opponent.old", kBackup);

    const RestoredRoster restored = RestoreRoster(game.folder);
    EXPECT_EQ(restored.outcome, Outcome::RestoredAndKept);
    // Kept as every save keeps the roster it replaces, and in the slot restore always used.
    ASSERT_TRUE(restored.saved.kept);
    // The prefix "Data/history/" is 13 characters long, which is what substr takes off below.
    const std::string kept = "Data/history/opponent-" + restored.saved.kept->id + ".txt";
    EXPECT_EQ(game.temp.Files(),
              (Strings{"Data/Opponent.old", "Data/history/" + kept.substr(13), "Data/opponent.TXT",
                       "Data/opponent.before-restore.txt"}));
    EXPECT_EQ(game.temp.Read(kept), kEdited);
    EXPECT_EQ(game.temp.Read("Data/opponent.TXT"), kBackup);
    EXPECT_EQ(game.temp.Read("Data/opponent.before-restore.txt"), kEdited);
    EXPECT_EQ(game.temp.Read("Data/Opponent.old"), kBackup);

    // Again: the kept roster must not become a second copy of the backup.
    EXPECT_EQ(RestoreRoster(game.folder).outcome, Outcome::AlreadyRestored);
    EXPECT_EQ(game.temp.Read("Data/opponent.before-restore.txt"), kEdited);
    EXPECT_EQ(game.temp.Files().size(), 4u);
}

TEST(RestoreRoster, WithoutARosterOnlyTheBackupIsCopied) {
    Game game;
    // With no roster there to give a spelling, the new file is named opponent.txt in lower case.
    game.temp.Write("data/OPPONENT.OLD", kBackup);
    EXPECT_EQ(RestoreRoster(game.folder).outcome, Outcome::Restored);
    EXPECT_EQ(game.temp.Files(), (Strings{"data/OPPONENT.OLD", "data/opponent.txt"}));
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), kBackup);
}

TEST(RestoreRoster, WithoutABackupNothingChanges) {
    Game game;
    game.temp.Write("data/opponent.txt", kEdited);
    game.temp.Write("data/opponent.old.txt", kBackup);  // not the backup's name
    EXPECT_EQ(RestoreRoster(game.folder).outcome, Outcome::NoBackup);
    EXPECT_EQ(game.temp.Files(), (Strings{"data/opponent.old.txt", "data/opponent.txt"}));
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), kEdited);
}

}  // namespace
}  // namespace gh
