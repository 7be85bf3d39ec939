// A crash of the machine at any moment of adding cars: every state the disk could be left in
// (CrashStates.cpp holds the model) holds each package and artwork file whole or not at all, and
// every file that was there before as it was (or, for artwork the add replaced, as new).

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CrashStates.h"
#include "adding/AddCars.h"
#include "fixtures/ZipBuilder.h"
#include "support/RosterEntries.h"
#include "support/TempFolder.h"
#include "zip/LibarchiveZip.h"

namespace gh {
namespace {

namespace fs = std::filesystem;
using testing::FolderState;

// One scenario: the folder to start from and the downloads added to it in a single AddCars call.
struct AddPath {
    const char* name;
    FolderState game;                                            // before
    std::vector<std::pair<std::string, std::string>> downloads;  // name, bytes
};

// Runs the add once for real while its file operations are recorded, then rebuilds each disk state
// a crash could leave and compares it with the folder before and after. Returns the number of
// broken files over the explored states, so one state can count more than once.
std::size_t BrokenStates(const AddPath& path) {
    testing::TempFolder temp;
    const fs::path game = temp.Path() / "game";
    fs::create_directories(game);
    testing::Materialise(path.game, game);
    std::vector<fs::path> given;
    for (const auto& [name, bytes] : path.downloads) {
        temp.Write("downloads/" + name, bytes);
        given.push_back(temp.Path() / "downloads" / name);
    }
    // Read back from disk rather than taken from path.game, so that before and after are produced
    // by the same reader.
    const FolderState before = testing::ReadFolder(game);

    // The callback agrees to every replacement, so artwork already in the game is overwritten
    // without a question.
    AddOptions options{OpenZipWithLibarchive(), [](std::string_view) { return true; }};
    // Recording covers the add alone; the set-up writes above and the scratch writes below must
    // stay out of the operations that the crash model replays.
    faults::StartRecording();
    const AddReport report = AddCars(GameFolder(game), given, options);
    faults::StopRecording();
    EXPECT_FALSE(report.error);
    const std::vector<faults::Operation> record = faults::Recorded();
    const FolderState after = testing::ReadFolder(game);
    // An add that changed nothing would make the checks below pass without testing anything.
    EXPECT_NE(after, before);

    std::size_t states = 0;
    std::size_t broken = 0;
    const fs::path scratch = temp.Path() / "crash";
    for (const FolderState& state : testing::CrashStates(before, game, record)) {
        ++states;
        // Leftovers of the previous state would otherwise be read as files of this one.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        testing::Materialise(state, scratch);
        const FolderState seen = testing::ReadFolder(scratch);
        for (const auto& [file, bytes] : seen.files) {
            // Temporary files may be left half-written by a crash; the promise covers only the
            // final names.
            if (file.find(".~gh") != std::string::npos) {
                continue;
            }
            const auto old = before.files.find(file);
            const auto now = after.files.find(file);
            // A file counts as whole when its bytes equal the old or the new version. One found in
            // neither folder is broken whatever it holds.
            const bool whole = (old != before.files.end() && old->second == bytes) ||
                               (now != after.files.end() && now->second == bytes);
            // The increment runs only for a broken file, and only the first one per scenario is
            // described; later ones are just counted.
            if (!whole && broken++ == 0) {
                ADD_FAILURE() << path.name << ": a crash can leave " << file << " with "
                              << bytes.size() << " bytes, neither as before nor as added";
            }
        }
        for (const auto& [file, bytes] : before.files) {
            // at() throws if the add removed a file, so this relies on adding to keep every
            // earlier name.
            const bool replaced = after.files.at(file) != bytes;
            // Only presence is tested here, because the loop above has already compared the bytes
            // of the files that exist.
            if (!replaced && seen.files.count(file) == 0 && broken++ == 0) {
                ADD_FAILURE() << path.name << ": a crash can lose " << file;
            }
        }
    }
    std::cout << "[  crash   ] " << path.name << ": " << record.size() << " operations, " << states
              << " crash states, " << broken << " broken\n";
    // More than one state shows that the recording caught operations for the model to work on.
    EXPECT_GT(states, 1u);
    return broken;
}

TEST(CrashStates, AddingLeavesEveryPackageAndArtworkWholeOrAbsent) {
    const std::string roster = testing::RosterOf({"Falcon"});
    // The folder already holds kestrel.c2c with another car, so adding Kestrel.c2c meets a name
    // that differs only in letter case. IMGOldCI.TWT is there for the zip to replace.
    const FolderState game = {{{"data/opponent.txt", roster},
                               {"kestrel.c2c", testing::CarText("Other")},
                               {"data/intrface/carimage/IMGOldCI.TWT", "old artwork"}},
                              {"data", "data/intrface", "data/intrface/carimage"}};
    const std::vector<AddPath> paths = {
        {"add a package", game, {{"Kestrel.c2c", testing::CarText("Kestrel")}}},
        {"add three packages",
         game,
         {{"Kestrel.c2c", testing::CarText("Kestrel")},
          {"Osprey.c2c", testing::CarText("Osprey")},
          {"Falcon.c2c", testing::CarText("Falcon")}}},
        {"add a zip with artwork",
         game,
         {{"cars.zip", fixtures::BuildZip({{"Kestrel/Kestrel.c2c", testing::CarText("Kestrel")},
                                           {"Kestrel/IMGKesCI.TWT", "new artwork"},
                                           {"IMGOldCI.TWT", "replacing artwork"},
                                           {"IMGOspCI/PIX16/IMGOspA.PIX", "tile"}})}}},
    };
    std::size_t broken = 0;
    for (const AddPath& path : paths) {
        SCOPED_TRACE(path.name);
        broken += BrokenStates(path);
    }
    EXPECT_EQ(broken, 0u);
}

}  // namespace
}  // namespace gh
