// Letting go of an exact duplicate under a fault at each file operation it reaches: the package
// is whole under its old name or in data\removed, never in neither, and the lists keep it unless
// it moved.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "reliability/FaultSweep.h"
#include "reliability/NestedGame.h"
#include "reliability/RosterGame.h"

namespace gh {
namespace {

using Op = faults::Op;
using Strings = std::vector<std::string>;

// Each sweep gets four things: a way to put the files back, the removal itself, a check for each
// failure, and the file operations expected in order.
TEST(FaultSweep, AnExactDuplicateIsMovedIntoRemovedOrStaysWhereItWas) {
    struct Case {
        const char* what;
        bool removedThere;  // data\removed holds a package of its name already
        const char* movedTo;
        std::vector<Op> steps;
    };
    // A new data\removed costs two steps before the rename, making it and a folder sync; from the
    // rename on, both cases take the same three.
    const Case cases[] = {
        {"exact duplicate into a new data\\removed",
         false,
         "data/removed/b.c2c",
         {Op::MakeDirectory, Op::SyncDirectory, Op::Rename, Op::SyncDirectory, Op::SyncDirectory}},
        {"exact duplicate beside one of its name",
         true,
         "data/removed/b (2).C2C",
         {Op::Rename, Op::SyncDirectory, Op::SyncDirectory}},
    };
    // Totals over six sweeps, two cases by three errors, recorded as test properties at the end.
    long injected = 0;
    long survived = 0;
    // Both packages get this same text, which makes b.c2c an exact duplicate of a.c2c.
    const std::string text = testing::CarText("Falcon");
    for (const Case& c : cases) {
        for (const int error : {EIO, ENOSPC, EACCES}) {
            testing::NestedGame game;
            game.Write("data/opponent.txt", testing::RosterOf({"Viper"}));
            game.Write("a.c2c", text);
            game.Write("b.c2c", text);
            // B.c2c takes the name b.c2c although the case differs, so the package moved in
            // becomes "b (2).C2C".
            if (c.removedThere) {
                game.Write("data/removed/B.c2c", "another");
            }
            testing::RosterGame lists(game.Folder());
            lists.Load();
            // Taken once for the whole sweep: the lists are not reloaded between attempts, so each
            // failure has to leave them exactly like this.
            const testing::ListsState state = lists.State();
            const Strings files = game.Files();
            // Undoes a move that went through before the fault, so the next attempt starts from
            // the same files.
            const auto putBack = [&] {
                if (std::filesystem::exists(game.Root() / c.movedTo)) {
                    std::filesystem::rename(game.Root() / c.movedTo, game.Root() / "b.c2c");
                }
                // Only after the rename above, or the package would be deleted along with the
                // folder.
                if (!c.removedThere) {
                    std::filesystem::remove_all(game.Root() / "data/removed");
                }
            };

            const testing::SweepResult result = testing::SweepFaults(
                c.what, error, putBack,
                [&] {
                    // Index 1 is the entry of b.c2c, the second of the two. A failure comes back
                    // in the result, so it is thrown on for the sweep's check to receive.
                    const PackagesRemoved removed = lists.roster.RemovePackages({1});
                    if (removed.error) {
                        throw *removed.error;
                    }
                },
                [&](const FileError& failure) {
                    // The error names either the package or the folder it was going to.
                    EXPECT_TRUE(failure.FileName() == "b.c2c" ||
                                failure.FileName() == "data\\removed")
                        << failure.FileName();
                    EXPECT_TRUE(lists.State() == state);
                    // Whole in one place: moved only when a folder's sync after the rename failed.
                    const bool moved = std::filesystem::exists(game.Root() / c.movedTo);
                    // Exactly one of the two names may exist: both would mean a copy, neither a
                    // lost package.
                    EXPECT_NE(moved, std::filesystem::exists(game.Root() / "b.c2c"));
                    EXPECT_EQ(game.Read(moved ? c.movedTo : "b.c2c"), text);
                },
                c.steps);
            // Once the sweep is over the move has to have gone through, leaving a.c2c as the one
            // Falcon in the list.
            EXPECT_EQ(game.Read(c.movedTo), text);
            EXPECT_FALSE(std::filesystem::exists(game.Root() / "b.c2c"));
            EXPECT_EQ(testing::Cars(lists.roster.Available()), Strings{"Falcon"});
            injected += result.injected;
            survived += result.survived;
        }
    }
    ::testing::Test::RecordProperty("faults_injected", std::to_string(injected));
    ::testing::Test::RecordProperty("faults_survived", std::to_string(survived));
}

}  // namespace
}  // namespace gh
