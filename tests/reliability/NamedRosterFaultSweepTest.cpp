// Saving, replacing and deleting a named roster under a fault at each file operation: the error
// reaches the caller naming its file, and the folder keeps every roster it held, whole, with one
// that is replaced or deleted kept in the history before it goes; one that fails before it
// happened keeps nothing there either.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "reliability/FaultSweep.h"
#include "reliability/NamedRosterPromise.h"
#include "reliability/NestedGame.h"
#include "roster/NamedRosters.h"
#include "roster/RosterFile.h"
#include "support/RosterEntries.h"

namespace gh {
namespace {

using testing::FileBytes;
using testing::NestedGame;
using testing::SweepFaults;
using Op = faults::Op;
using Strings = std::vector<std::string>;

OpponentList EntriesOf(const Strings& cars) {
    InputFile file = InputFile::FromBytes(testing::RosterOf(cars), "test");
    return ReadRosterFile(file);
}

FileBytes FilesOf(const NestedGame& game) {
    FileBytes files;
    for (const std::string& file : game.Files()) {
        files[file] = game.Read(file);
    }
    return files;
}

TEST(NamedRosterFaultSweep, EveryFaultReachesTheCallerAndLosesNoRoster) {
    struct Case {
        const char* what;
        bool others;       // "Mine" and "Other" kept already, and one roster in the history
        const char* path;  // the named roster's file
        std::function<void(const GameFolder&)> run;
        std::vector<Op> operations;
    };
    const Case cases[] = {
        {"saving the first named roster",
         false,
         "data/rosters/New.txt",
         [](const GameFolder& folder) { NamedRosters(folder).Save("New", EntriesOf({"Viper"})); },
         {Op::MakeDirectory, Op::SyncDirectory, Op::Create, Op::Write, Op::Sync, Op::Close,
          Op::Rename, Op::SyncDirectory}},
        {"replacing one",
         true,
         "data/rosters/Mine.txt",
         [](const GameFolder& folder) {
             NamedRosters(folder).Save("Mine", EntriesOf({"Viper"}),
                                       NamedRosters::WhenTaken::Replace);
         },
         // Kept in the history, durably, before the new one takes the name.
         {Op::Link, Op::Sync, Op::SyncDirectory, Op::Create, Op::Write, Op::Sync, Op::Close,
          Op::Rename, Op::SyncDirectory}},
        {"deleting one",
         true,
         "data/rosters/Mine.txt",
         [](const GameFolder& folder) { NamedRosters(folder).Delete("Mine"); },
         {Op::Link, Op::Sync, Op::SyncDirectory, Op::Remove, Op::SyncDirectory}},
    };
    for (const Case& c : cases) {
        for (int error : {EIO, ENOSPC, EACCES}) {
            NestedGame game;
            FileBytes before;
            const auto prepare = [&] {
                std::filesystem::remove_all(game.Root() / "data");
                game.Write("data/opponent.txt", testing::RosterOf({"Falcon", "Mamba"}));
                if (c.others) {
                    game.Write("data/rosters/Mine.txt",
                               "1 // roster name: Mine" + testing::RosterOf({"Falcon"}).substr(1));
                    game.Write("data/rosters/Other.txt",
                               "1 // roster name: Other" + testing::RosterOf({"Mamba"}).substr(1));
                    game.Write("data/history/opponent-20200101-000000.txt",
                               testing::RosterOf({"Kept"}));
                }
                before = FilesOf(game);
            };
            // What the change leaves when nothing fails, for the promise to allow.
            prepare();
            c.run(game.Folder());
            const FileBytes after = FilesOf(game);

            SweepFaults(
                c.what, error, prepare, [&] { c.run(game.Folder()); },
                [&](const FileError& failure) {
                    EXPECT_NE(failure.Message().find(failure.FileName()), std::string::npos)
                        << failure.Message();
                    EXPECT_EQ(testing::TemporaryFiles(game.Files()), Strings{});
                    EXPECT_EQ(game.Escaped(), Strings{});
                    const FileBytes now = FilesOf(game);
                    EXPECT_EQ(testing::BrokenNamedRosterPromise(before, after, now, c.path), "");
                    // A change that did not happen keeps nothing in the history either.
                    if (now.count(c.path) == before.count(c.path) &&
                        (!now.count(c.path) || now.at(c.path) == before.at(c.path))) {
                        EXPECT_EQ(now, before);
                    }
                },
                c.operations);
        }
    }
}

}  // namespace
}  // namespace gh
