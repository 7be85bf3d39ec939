// A crash of the machine at any moment of saving, replacing or deleting a named roster: the roster
// is as it was or as the change leaves it, whole, and one that is replaced or deleted is in the
// history by the time it is gone.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "reliability/CrashStates.h"
#include "reliability/NamedRosterPromise.h"
#include "roster/NamedRosters.h"
#include "roster/RosterFile.h"
#include "support/RosterTestSupport.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

namespace fs = std::filesystem;
using testing::FolderState;

// Goes through the roster file reader, so the entries are what reading a roster file with these
// cars gives.
OpponentList EntriesOf(const std::vector<std::string>& cars) {
    InputFile file = InputFile::FromBytes(testing::RosterOf(cars), "test");
    return ReadRosterFile(file);
}

// `path` is the one file BrokenNamedRosterPromise lets change; `run` is given the game folder and
// makes the change from start to finish.
struct NamedRosterChange {
    const char* name;
    const char* path;  // the named roster's file
    std::function<void(const GameFolder&)> run;
};

// Each change runs once with its file operations recorded. CrashStates then works from the folder
// as it was and that record, and every state it gives is held against the folder before and after
// the change.
TEST(NamedRosterCrashStates, NoCrashLosesANamedRosterOrTheOneItReplaces) {
    // With "Mine" there already, saving "mine" without WhenTaken::Replace goes to "mine (2).txt":
    // a name that differs only in case counts as taken.
    const std::vector<NamedRosterChange> changes = {
        {"saving the first named roster", "data/rosters/New.txt",
         [](const GameFolder& folder) { NamedRosters(folder).Save("New", EntriesOf({"Viper"})); }},
        {"saving one beside others", "data/rosters/mine (2).txt",
         [](const GameFolder& folder) { NamedRosters(folder).Save("mine", EntriesOf({"Viper"})); }},
        {"replacing one", "data/rosters/Mine.txt",
         [](const GameFolder& folder) {
             NamedRosters(folder).Save("Mine", EntriesOf({"Viper", "Falcon"}),
                                       NamedRosters::WhenTaken::Replace);
         }},
        {"deleting one", "data/rosters/Mine.txt",
         [](const GameFolder& folder) { NamedRosters(folder).Delete("Mine"); }},
    };
    std::size_t total = 0;
    for (const NamedRosterChange& change : changes) {
        SCOPED_TRACE(change.name);
        testing::TempFolder temp;
        const fs::path game = temp.Path() / "game";
        temp.Write("game/data/opponent.txt", testing::RosterOf({"Falcon", "Mamba"}));
        // The first case starts with no named roster at all; the others get two, and a history
        // entry that has to survive. The std::string makes this compare characters, not pointers.
        if (change.path != std::string("data/rosters/New.txt")) {
            const GameFolder folder(game);
            NamedRosters(folder).Save("Mine", EntriesOf({"Falcon"}));
            NamedRosters(folder).Save("Other", EntriesOf({"Mamba"}));
            temp.Write("game/data/history/opponent-20200101-000000.txt",
                       testing::RosterOf({"Kept"}));
        }
        // Read before recording starts, so the setup belongs to the starting state and not to the
        // recorded operations.
        const FolderState before = testing::ReadFolder(game);
        faults::StartRecording();
        change.run(GameFolder(game));
        faults::StopRecording();
        const FolderState after = testing::ReadFolder(game);
        // A change that did nothing would leave nothing for the promise to catch.
        ASSERT_NE(after, before);

        std::size_t states = 0;
        std::size_t broken = 0;
        for (const FolderState& state : testing::CrashStates(before, game, faults::Recorded())) {
            ++states;
            const std::string why = testing::BrokenNamedRosterPromise(before.files, after.files,
                                                                      state.files, change.path);
            // `broken` goes up for each bad state, but only the first is reported, so that one
            // fault does not flood the output.
            if (!why.empty() && broken++ == 0) {
                ADD_FAILURE() << change.name << ": a crash can leave a state where " << why;
            }
        }
        // Before and after differ, so a single state could not even cover both.
        EXPECT_GT(states, 1u);
        total += states;
        std::cout << "[  crash   ] " << change.name << ": " << faults::Recorded().size()
                  << " operations, " << states << " crash states, " << broken << " broken\n";
    }
    std::cout << "named roster crash states: " << total << " explored\n";
}

}  // namespace
}  // namespace gh
