// A crash of the machine at any moment of a write path: from what the path did (recorded by the
// system-call layer), every state the disk could be left in (CrashStates.cpp holds the model),
// each written out as a folder and held to the promises below.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "fixtures/TwtBuilder.h"
#include "gamedata/PrepareGameData.h"
#include "reliability/CrashStates.h"
#include "reliability/RosterGame.h"
#include "roster/OpponentParser.h"
#include "roster/RestoreRoster.h"
#include "roster/RosterFormat.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

namespace fs = std::filesystem;
using testing::FolderState;
using testing::RosterGame;

// Written with forward slashes, as ReadFolder forms its keys, so that it can be looked up in a
// FolderState.
constexpr const char* kRoster = "data/opponent.txt";

bool IsTemporary(const std::string& path) {
    return path.find(".~gh") != std::string::npos;
}

std::string Describe(const std::optional<std::string>& bytes) {
    return bytes ? std::to_string(bytes->size()) + " bytes" : "absent";
}

// Keeps an absent file apart from an empty one. Two absent results compare equal, so a file
// missing both before and now counts as unchanged.
std::optional<std::string> FileIn(const FolderState& state, const std::string& path) {
    const auto found = state.files.find(path);
    return found != state.files.end() ? std::optional(found->second) : std::nullopt;
}

// The entry texts of every file that holds cars: the roster, the packages, the kept roster.
std::multiset<std::string> CarsHeld(const fs::path& root) {
    std::multiset<std::string> cars;
    const GameFolder folder(root);
    CRoster roster(folder);
    // Each load has its own try block, so that a roster that cannot be read does not keep the
    // packages from being counted, or the other way round.
    try {
        roster.LoadAvailable();
    } catch (const FileError&) {
    }
    try {
        roster.LoadInstalled();
    } catch (const FileError&) {
    }
    for (const OpponentList* list : {&roster.Available(), &roster.Installed()}) {
        for (const auto& entry : *list) {
            cars.insert(entry->m_strText);
        }
    }
    if (folder.CanOpen(kBeforeRestorePath)) {
        InputFile kept = folder.Open(kBeforeRestorePath);
        // A parse error ends the reading, but the cars parsed before it stay counted.
        try {
            SkipCountLine(kept);
            while (auto entry = ParseOpponent(kept, {})) {
                cars.insert(entry->m_strText);
            }
        } catch (const FileError&) {
        }
    }
    return cars;
}

// A write path to explore: `setUp` fills the folder, and `run` is the part that gets recorded.
// `keepsCars` has an effect only if the folder held a roster beforehand.
struct WritePath {
    const char* name;
    std::function<void(testing::TempFolder&)> setUp;  // writes the game folder "game"
    std::function<void(const GameFolder&)> run;
    bool keepsCars;  // every car of the roster before must still be held somewhere
};

// The promises, for one state a crash left in `root`; each broken one is described.
std::vector<std::string> BrokenPromises(const WritePath& path, const FolderState& before,
                                        const FolderState& after, const FolderState& state,
                                        const fs::path& root) {
    // `root` must already hold `state` written out, because the car check loads the lists from the
    // folder, while the other checks look at `state` alone.
    std::vector<std::string> broken;
    // Every file is as it was or as the finished operation left it, byte for byte: the roster
    // old or new, a package, member or backup whole or absent.
    std::set<std::string> paths;
    // The union of all three is needed: before and after bring up files that the crash lost, and
    // the state itself brings up files that belong to neither.
    for (const FolderState* s : {&before, &after, &state}) {
        for (const auto& [file, bytes] : s->files) {
            if (!IsTemporary(file)) {
                paths.insert(file);
            }
        }
    }
    for (const std::string& file : paths) {
        const std::optional<std::string> now = FileIn(state, file);
        // Absence is judged like content: a file the operation creates may still be missing, and
        // one it removes may already be gone, but a file present both before and after may not be
        // missing.
        if (now != FileIn(before, file) && now != FileIn(after, file)) {
            broken.push_back(file + " is neither as before (" + Describe(FileIn(before, file)) +
                             ") nor as after (" + Describe(FileIn(after, file)) + ") but " +
                             Describe(now));
        }
    }
    // A package moved into data\removed is under its old name or its new one, never neither.
    for (const auto& [file, bytes] : after.files) {
        // Skips everything outside data/removed and whatever lay there before the run, such as the
        // earlier B.c2c.
        if (file.rfind("data/removed/", 0) != 0 || FileIn(before, file)) {
            continue;
        }
        bool held = FileIn(state, file) == bytes;
        for (const auto& [old, oldBytes] : before.files) {
            // A state does not tell where a file came from, so the old name is found by equal
            // bytes. It must also be gone from `after`: cobra.c2c, a.c2c, b.c2c and c.c2c hold the
            // same bytes and only two of them are moved, so a package that stays would otherwise
            // stand in for a lost one.
            held =
                held || (oldBytes == bytes && !FileIn(after, old) && FileIn(state, old) == bytes);
        }
        if (!held) {
            broken.push_back(file + " is lost: neither there nor under its old name");
        }
    }
    // While the archive is gone, every member it held is whole in data\.
    if (FileIn(before, "data.twt") && !FileIn(state, "data.twt")) {
        for (const auto& [file, bytes] : after.files) {
            // data/OPPONENT.OLD is left out because it is no member of the archive that
            // MainArchive builds, so the promise does not cover it.
            if (file.rfind("data/", 0) == 0 && file != "data/OPPONENT.OLD" &&
                FileIn(state, file) != bytes) {
                broken.push_back("data.twt is gone but " + file + " is not whole");
            }
        }
    }
    if (path.keepsCars && FileIn(before, kRoster)) {
        const std::multiset<std::string> held = CarsHeld(root);
        // The cars to look for come from the roster's bytes before the run, parsed from memory.
        // Each is matched by its full entry text, so a car whose entry was altered counts as lost.
        InputFile roster = InputFile::FromBytes(*FileIn(before, kRoster), "roster before");
        SkipCountLine(roster);
        while (auto entry = ParseOpponent(roster, {})) {
            if (held.count(entry->m_strText) == 0) {
                broken.push_back("car \"" + entry->m_strCar +
                                 "\" is in neither the roster, a package nor the kept roster");
            }
        }
    }
    return broken;
}

// `broken` counts states, not promises: a state that breaks three of them adds one.
struct Exploration {
    std::size_t states = 0;
    std::size_t broken = 0;
};

// Records one real run of the path, then writes each possible crash state to a scratch folder and
// tests the promises there. The states come as a set, so one that several moments share is tested
// once.
Exploration Explore(const WritePath& path) {
    testing::TempFolder temp;
    const fs::path game = temp.Path() / "game";
    fs::create_directories(game);
    path.setUp(temp);
    const FolderState before = testing::ReadFolder(game);
    faults::StartRecording();
    try {
        path.run(GameFolder(game));
    } catch (...) {
        // The recorder is switched off before the exception goes on, so that it does not keep
        // recording into later tests.
        faults::StopRecording();
        throw;
    }
    faults::StopRecording();
    const std::vector<faults::Operation> record = faults::Recorded();
    const FolderState after = testing::ReadFolder(game);

    Exploration result;
    const fs::path scratch = temp.Path() / "crash";
    for (const FolderState& state : testing::CrashStates(before, game, record)) {
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        testing::Materialise(state, scratch);
        const std::vector<std::string> broken = BrokenPromises(path, before, after, state, scratch);
        ++result.states;
        if (!broken.empty()) {
            // Every broken state is counted, but only the first promise of the first such state is
            // reported, to keep the output short.
            if (result.broken++ == 0) {
                ADD_FAILURE() << path.name << ": a crash can leave a state where " << broken[0];
            }
        }
    }
    std::cout << "[  crash   ] " << path.name << ": " << record.size() << " operations, "
              << result.states << " crash states, " << result.broken << " broken\n";
    return result;
}

// --- The write paths ---------------------------------------------------------------------------

void WriteRosterGame(testing::TempFolder& temp) {
    // The row numbers in the write paths refer to this set-up: three installed cars, with Falcon
    // at row 0, and one package, Cobra, to install. Changing the lists here changes what those
    // rows mean.
    temp.Write("game/data/opponent.txt", testing::RosterOf({"Falcon", "Mamba", "Viper"}));
    temp.Write("game/cobra.c2c", testing::CarText("Cobra"));
}

// Loads the lists, edits them as `edit` says, saves.
std::function<void(const GameFolder&)> Edit(std::function<void(RosterGame&)> edit) {
    // Captures `edit` by copy, because the returned function is called long after this one has
    // ended. Loading is part of the run, so each run starts from the files on the disk.
    return [edit](const GameFolder& folder) {
        RosterGame lists(folder);
        lists.Load();
        edit(lists);
        lists.roster.Save();
    };
}

void Uninstall(RosterGame& lists, int row) {
    lists.roster.Uninstall(static_cast<std::size_t>(row));
}

std::string MainArchive() {
    return fixtures::TwtBuilder()
        .add("opponent.txt", testing::RosterOf({"Falcon", "Mamba"}))
        .add("CAR.PIX", std::string(300, 'p'))
        .add("SOUND.WAV", std::string(100, 's'))
        .build();
}

const std::vector<WritePath>& WritePaths() {
    static const std::vector<WritePath> paths = {
        {"save", WriteRosterGame, Edit([](RosterGame&) {}), true},
        {"install", WriteRosterGame, Edit([](RosterGame& lists) { lists.roster.Install(0); }),
         true},
        {"move", WriteRosterGame, Edit([](RosterGame& lists) { lists.roster.MoveUp(2); }), true},
        {"uninstall with export of one car", WriteRosterGame,
         Edit([](RosterGame& lists) { Uninstall(lists, 1); }), true},
        {"uninstall with export of three cars", WriteRosterGame, Edit([](RosterGame& lists) {
             // Takes row 0 each time, since the cars below move up after each removal. Three
             // rounds empty the roster that WriteRosterGame wrote.
             for (int i = 0; i < 3; ++i) {
                 Uninstall(lists, 0);
             }
         }),
         true},
        {"first-use preparation",
         [](testing::TempFolder& temp) { temp.Write("game/data.twt", MainArchive()); },
         [](const GameFolder& folder) { PrepareGameData(folder); }, false},
        {"roster backup", WriteRosterGame,
         [](const GameFolder& folder) { PrepareGameData(folder); }, true},
        {"restore",
         [](testing::TempFolder& temp) {
             // The backup lists only Viper, so restoring it drops Falcon and Mamba from the
             // roster. They must then be found in the kept roster, which CarsHeld reads as well.
             temp.Write("game/data/opponent.txt", testing::RosterOf({"Falcon", "Mamba"}));
             temp.Write("game/data/OPPONENT.OLD", testing::RosterOf({"Viper"}));
         },
         [](const GameFolder& folder) { RestoreRoster(folder); }, true},
        {"exact duplicates into data\\removed, one beside a package of its name",
         [](testing::TempFolder& temp) {
             WriteRosterGame(temp);
             // Three copies of the content of cobra.c2c make exact duplicates. With B.c2c already
             // in data/removed, a b.c2c moved there meets a name that is taken.
             for (const char* name : {"game/a.c2c", "game/b.c2c", "game/c.c2c"}) {
                 temp.Write(name, testing::CarText("Cobra"));
             }
             temp.Write("game/data/removed/B.c2c", "an earlier one");
         },
         [](const GameFolder& folder) {
             RosterGame lists(folder);
             lists.Load();
             lists.roster.RemovePackages({1, 2});
         },
         true},
    };
    return paths;
}

TEST(CrashStates, NoCrashBreaksAPromiseOnAnyWritePath) {
    std::size_t states = 0;
    std::size_t broken = 0;
    for (const WritePath& path : WritePaths()) {
        SCOPED_TRACE(path.name);
        const Exploration result = Explore(path);
        // A single state would mean that the recorded run changed nothing on the disk, so that
        // there was no crash to test.
        EXPECT_GT(result.states, 1u);
        states += result.states;
        broken += result.broken;
    }
    std::cout << "crash states: " << states << " explored, " << broken << " broken\n";
    EXPECT_EQ(broken, 0u);
}

}  // namespace
}  // namespace gh
