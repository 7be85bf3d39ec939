/*
 * Checks that a save or an export interrupted by a disk error leaves everything as it was.
 * FailEveryOperation repeats an action, failing its first file operation, then its second, and so
 * on until a run gets through. After each failure the test compares files, lists and views with
 * the state before, and after the run that succeeds with the finished result. This works only
 * because a failed run changes nothing, so that the next one starts from the same state.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "RosterTestSupport.h"
#include "fileio/FaultInjection.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using testing::Cars;
using testing::Game;
using testing::RosterOf;

// Runs `action` with the n-th file operation failing, for n = 1, 2, ... until the action gets
// through without reaching the armed operation; `check` runs after each failure.
template <typename Action, typename Check>
long FailEveryOperation(Action action, Check check) {
    long n = 1;
    for (;; ++n) {
        faults::Arm(n, EIO);
        try {
            action();
        } catch (const FileError& error) {
            // Disarmed before the check, whose own file reads must not meet the fault.
            faults::Disarm();
            SCOPED_TRACE("operation " + std::to_string(n));
            EXPECT_EQ(error.Cause(), FileCause::HardIO);
            check(error);
            continue;
        }
        break;
    }
    // Fewer operations than n were counted, so the fault was never reached. Without this, an error
    // that the action swallowed would pass for success.
    EXPECT_LT(faults::Count(), n);
    faults::Disarm();
    // The number of the run that got through: if an action has five operations, runs 1 to 5 fail
    // and 6 is returned.
    return n;
}

TEST(RosterFaults, AFailedSaveLeavesTheOldRosterWhole) {
    Game game;
    game.WriteRoster({"Falcon", "Mamba"});
    game.WritePackage("v.c2c", "Viper");
    game.Load();
    game.availableView.SelectRow(0);
    game.roster.Install();
    std::string old = RosterOf({"Falcon", "Mamba"});

    long attempts = FailEveryOperation(
        [&] { game.roster.Save(); },
        [&](const FileError& error) {
            EXPECT_EQ(error.FileName(), "data\\opponent.txt");
            EXPECT_EQ(game.temp.Read("data/opponent.txt"), old);
            // The list is exact, so a half-written file left behind by a failed save would show up
            // here.
            EXPECT_EQ(game.temp.Files(), (Strings{"data/opponent.txt", "v.c2c"}));
            EXPECT_EQ(Cars(game.roster.Installed()), (Strings{"Falcon", "Mamba", "Viper"}));
        });
    EXPECT_GE(attempts, 4) << "create, write, close and rename should each have failed";
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"Falcon", "Mamba", "Viper"}));
}

TEST(RosterFaults, AFailedExportChangesNothing) {
    Game game;
    game.WriteRoster({"Falcon", "Mamba"});
    game.WritePackage("v.c2c", "Viper");
    game.Load();
    game.installedView.SelectRow(1);
    std::string package;

    long attempts = FailEveryOperation(
        [&] { package = game.roster.Uninstall(); },
        [&](const FileError& error) {
            EXPECT_EQ(error.FileName(), "Mamba.C2C");
            EXPECT_EQ(game.temp.Files(), (Strings{"data/opponent.txt", "v.c2c"}));
            EXPECT_EQ(Cars(game.roster.Available()), Strings{"Viper"});
            EXPECT_EQ(Cars(game.roster.Installed()), (Strings{"Falcon", "Mamba"}));
            game.ExpectViewsMirrorLists();
            // The selection must survive as well, because the next run uninstalls whichever row is
            // selected.
            EXPECT_EQ(game.installedView.SelectedRow(), 1);
            EXPECT_EQ(game.availableView.ShowCount(), 0);
        });
    EXPECT_GE(attempts, 4);
    EXPECT_EQ(package, "Mamba.C2C");
    EXPECT_EQ(game.temp.Read("Mamba.C2C"), testing::EntryText("Mamba"));
    EXPECT_EQ(Cars(game.roster.Available()), (Strings{"Viper", "Mamba"}));
    EXPECT_EQ(Cars(game.roster.Installed()), Strings{"Falcon"});
}

}  // namespace
}  // namespace gh
