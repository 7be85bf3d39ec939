#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "fileio/FaultInjection.h"
#include "fileio/FileError.h"
#include "fileio/GameFolder.h"
#include "roster/RestoreRoster.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;

const std::string kBackup = "3\r\n\r\nthe roster as the game came\r\nEND\r\n";
const std::string kEdited = "1\r\n\r\nthe roster after a year of edits\r\nEND\r\n";

struct Game {
    testing::TempFolder temp;
    GameFolder folder{temp.Path()};
};

TEST(RestoreRoster, PutsTheBackupBackAndKeepsTheReplacedRoster) {
    Game game;
    game.temp.Write("Data/opponent.TXT", kEdited);
    game.temp.Write("Data/Opponent.old", kBackup);

    EXPECT_EQ(RestoreRoster(game.folder), RestoreOutcome::RestoredAndKept);
    EXPECT_EQ(game.temp.Files(), (Strings{"Data/Opponent.old", "Data/opponent.TXT",
                                          "Data/opponent.before-restore.txt"}));
    EXPECT_EQ(game.temp.Read("Data/opponent.TXT"), kBackup);
    EXPECT_EQ(game.temp.Read("Data/opponent.before-restore.txt"), kEdited);
    EXPECT_EQ(game.temp.Read("Data/Opponent.old"), kBackup);

    // Again: the kept roster must not become a second copy of the backup.
    EXPECT_EQ(RestoreRoster(game.folder), RestoreOutcome::AlreadyRestored);
    EXPECT_EQ(game.temp.Read("Data/opponent.before-restore.txt"), kEdited);
}

TEST(RestoreRoster, WithoutARosterOnlyTheBackupIsCopied) {
    Game game;
    game.temp.Write("data/OPPONENT.OLD", kBackup);
    EXPECT_EQ(RestoreRoster(game.folder), RestoreOutcome::Restored);
    EXPECT_EQ(game.temp.Files(), (Strings{"data/OPPONENT.OLD", "data/opponent.txt"}));
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), kBackup);
}

TEST(RestoreRoster, WithoutABackupNothingChanges) {
    Game game;
    game.temp.Write("data/opponent.txt", kEdited);
    game.temp.Write("data/opponent.old.txt", kBackup);  // not the backup's name
    EXPECT_EQ(RestoreRoster(game.folder), RestoreOutcome::NoBackup);
    EXPECT_EQ(game.temp.Files(), (Strings{"data/opponent.old.txt", "data/opponent.txt"}));
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), kEdited);
}

TEST(RestoreRoster, AFailedWriteLeavesEveryFileWholeOldOrNew) {
    struct Case {
        const char* name;
        bool keptBefore;  // a roster kept by an earlier restore
    };
    for (const Case& test : {Case{"first restore", false}, Case{"restore again", true}}) {
        SCOPED_TRACE(test.name);
        Game game;
        game.temp.Write("data/opponent.txt", kEdited);
        game.temp.Write("data/OPPONENT.OLD", kBackup);
        const std::string earlier = "the roster kept last time\r\n";
        Strings files = {"data/OPPONENT.OLD", "data/opponent.txt"};
        if (test.keptBefore) {
            game.temp.Write("data/opponent.before-restore.txt", earlier);
            files.insert(files.begin() + 1, "data/opponent.before-restore.txt");
        }

        long n = 1;
        for (;; ++n) {
            faults::Arm(n, EIO);
            try {
                RestoreRoster(game.folder);
            } catch (const FileError& error) {
                faults::Disarm();
                SCOPED_TRACE("operation " + std::to_string(n));
                EXPECT_EQ(error.Cause(), FileCause::HardIO);
                std::string roster = game.temp.Read("data/opponent.txt");
                EXPECT_TRUE(roster == kEdited || roster == kBackup);
                Strings now = game.temp.Files();
                if (now.size() > files.size()) {
                    // The replaced roster is kept whole before the roster changes.
                    EXPECT_EQ(game.temp.Read("data/opponent.before-restore.txt"), kEdited);
                    now.erase(now.begin() + 1);
                } else if (test.keptBefore) {
                    std::string kept = game.temp.Read("data/opponent.before-restore.txt");
                    EXPECT_TRUE(kept == earlier || kept == kEdited);
                }
                if (roster == kBackup) {
                    EXPECT_EQ(game.temp.Read("data/opponent.before-restore.txt"), kEdited);
                }
                EXPECT_EQ(now, files) << "no temporary file may stay";
                EXPECT_EQ(game.temp.Read("data/OPPONENT.OLD"), kBackup);
                continue;
            }
            break;
        }
        faults::Disarm();
        EXPECT_GE(n, 9) << "two files, each created, written, closed and renamed";
        EXPECT_EQ(game.temp.Read("data/opponent.txt"), kBackup);
        EXPECT_EQ(game.temp.Read("data/opponent.before-restore.txt"), kEdited);
    }
}

}  // namespace
}  // namespace gh
