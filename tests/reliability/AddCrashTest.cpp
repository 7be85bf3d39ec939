// A crash of the machine at any moment of adding cars: every state the disk could be left in
// (CrashStates.cpp holds the model) holds each package and artwork file whole or not at all, and
// every file that was there before as it was (or, for artwork the add replaced, as new).

#include <gtest/gtest.h>

#include <cerrno>
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "adding/AddCars.h"
#include "fixtures/ZipBuilder.h"
#include "reliability/CrashStates.h"
#include "support/RosterEntries.h"
#include "support/TempFolder.h"
#include "zip/LibarchiveZip.h"

namespace gh {
namespace {

namespace fs = std::filesystem;
using testing::FolderState;

// One scenario. The downloads are written outside the game folder and handed to AddCars in the
// order listed here.
struct AddPath {
    const char* name;
    FolderState game;                                            // before
    std::vector<std::pair<std::string, std::string>> downloads;  // name, bytes
};

// Runs the add once for real with the recorder on, then rebuilds from the record every folder a
// crash could leave and compares each with the folder before and after. Returns the number of
// broken files summed over all states, so one state can count more than once.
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
    // Read back from the disk, so that before, after and each crash state all come through
    // ReadFolder and compare like with like.
    const FolderState before = testing::ReadFolder(game);

    AddOptions options{OpenZipWithLibarchive(), [](std::string_view) { return true; }};
    // Recording starts only after the set-up: CrashStates takes every recorded path relative to
    // the game folder and fails on one outside it, such as a write to downloads.
    faults::StartRecording();
    const AddReport report = AddCars(GameFolder(game), given, options);
    faults::StopRecording();
    EXPECT_FALSE(report.error);
    const std::vector<faults::Operation> record = faults::Recorded();
    const FolderState after = testing::ReadFolder(game);
    // An add that changed nothing would pass all the checks below without testing anything.
    EXPECT_NE(after, before);

    std::size_t states = 0;
    std::size_t broken = 0;
    const fs::path scratch = temp.Path() / "crash";
    for (const FolderState& state : testing::CrashStates(before, game, record)) {
        ++states;
        // Materialise only adds and overwrites, so without this a file of the previous state would
        // hide its loss in this one.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        testing::Materialise(state, scratch);
        const FolderState seen = testing::ReadFolder(scratch);
        for (const auto& [file, bytes] : seen.files) {
            // Temporary files may be cut at any length, since no package or artwork goes by such a
            // name.
            if (file.find(".~gh") != std::string::npos) {
                continue;
            }
            const auto old = before.files.find(file);
            const auto now = after.files.find(file);
            // For the replaced artwork, "old artwork" (11 bytes) and "replacing artwork" (17
            // bytes) both pass, but the new bytes cut to 8 match neither and count as broken.
            const bool whole = (old != before.files.end() && old->second == bytes) ||
                               (now != after.files.end() && now->second == bytes);
            // The increment runs for each broken file, while the message is given for the first
            // one only. The loop below shares the counter.
            if (!whole && broken++ == 0) {
                ADD_FAILURE() << path.name << ": a crash can leave " << file << " with "
                              << bytes.size() << " bytes, neither as before nor as added";
            }
        }
        for (const auto& [file, bytes] : before.files) {
            // Presence is enough to check here, as the loop above has compared the bytes. at()
            // throws if the finished add removed a file that was there before.
            const bool replaced = after.files.at(file) != bytes;
            if (!replaced && seen.files.count(file) == 0 && broken++ == 0) {
                ADD_FAILURE() << path.name << ": a crash can lose " << file;
            }
        }
    }
    std::cout << "[  crash   ] " << path.name << ": " << record.size() << " operations, " << states
              << " crash states, " << broken << " broken\n";
    EXPECT_GT(states, 1u);
    return broken;
}

TEST(CrashStates, AddingLeavesEveryPackageAndArtworkWholeOrAbsent) {
    const std::string roster = testing::RosterOf({"Falcon"});
    // The directories must be listed too, because Materialise does not make a file's parent by
    // itself. kestrel.c2c differs from the Kestrel.c2c being added in case and in content, so the
    // add meets a name already taken.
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

// An add that a failed rename stops part-way: every package it reports added survives a crash
// right after it returns, and the one that failed, with those after it, is told as not added.
TEST(CrashStates, AnAddStoppedByTheKthRenameLeavesWhatItReportsAddedDurable) {
    const std::vector<std::pair<std::string, std::string>> downloads = {
        {"Kestrel.c2c", testing::CarText("Kestrel")},
        {"Osprey.c2c", testing::CarText("Osprey")},
        {"Falcon.c2c", testing::CarText("Falcon")}};
    const FolderState game = {{{"data/opponent.txt", testing::RosterOf({"Falcon"})}}, {"data"}};
    // Writes the downloads afresh for each run, so that the trial and the faulted add get the same
    // input. Recording is restarted here, so faults::Recorded() afterwards tells of the latest
    // run.
    const auto add = [&](const fs::path& root) {
        testing::TempFolder temp;
        std::vector<fs::path> given;
        for (const auto& [name, bytes] : downloads) {
            temp.Write(name, bytes);
            given.push_back(temp.Path() / name);
        }
        faults::StartRecording();
        AddReport report = AddCars(GameFolder(root), given, AddOptions{});
        faults::StopRecording();
        return report;
    };
    // Starts at 2 because a failure of the first rename would leave no package reported added, and
    // so nothing whose durability could be checked.
    for (const std::size_t k : {2u, 3u}) {
        SCOPED_TRACE("rename " + std::to_string(k) + " fails");
        testing::TempFolder temp;
        // Where the k-th rename falls among the file operations of an add that goes through.
        fs::create_directories(temp.Path() / "trial");
        testing::Materialise(game, temp.Path() / "trial");
        ASSERT_FALSE(add(temp.Path() / "trial").error);
        // n counts operations of every kind, not just renames. With three creates, writes and
        // closes and then one file-system sync, ten operations come before the first rename, so k
        // = 2 gives n = 12 and k = 3 gives n = 13.
        long n = 0;
        std::size_t renames = 0;
        for (const faults::Operation& op : faults::Recorded()) {
            ++n;
            if (op.op == faults::Op::Rename && ++renames == k) {
                break;
            }
        }
        ASSERT_EQ(renames, k);

        const fs::path root = temp.Path() / "game";
        fs::create_directories(root);
        // A new folder and not the trial one, which already holds the three packages: their names
        // would be taken.
        testing::Materialise(game, root);
        faults::Arm(n, EIO);
        const AddReport report = add(root);
        faults::Disarm();
        ASSERT_TRUE(report.error);
        EXPECT_EQ(report.packages.size(), k - 1);
        // Fatal if it fails, since the loop below indexes report.files by download.
        ASSERT_EQ(report.files.size(), downloads.size());
        for (std::size_t i = 0; i < downloads.size(); ++i) {
            // With k = 3, downloads 0 and 1 must be Added (1 < 3, 2 < 3) and download 2 NotAdded
            // (3 < 3 is false).
            EXPECT_EQ(report.files[i].outcome,
                      i + 1 < k ? AddedFile::Outcome::Added : AddedFile::Outcome::NotAdded)
                << report.files[i].source;
        }
        std::size_t lost = 0;
        // Only the states possible after the last operation count here: until the add returns, it
        // has promised nothing about its packages.
        for (const FolderState& state :
             testing::CrashStates(game, root, faults::Recorded(), testing::Moments::Last)) {
            for (const std::string& package : report.packages) {
                const auto found = state.files.find(package);
                if (found == state.files.end() && lost++ == 0) {
                    ADD_FAILURE() << "a crash after the add returned can lose " << package
                                  << ", reported added";
                }
            }
        }
        EXPECT_EQ(lost, 0u);
    }
}

}  // namespace
}  // namespace gh
