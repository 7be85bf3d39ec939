// Adding cars under a fault at each file operation: every file added is whole or absent, artwork
// replaced is old or new, nothing is left half-written or outside the game folder, and the error
// names the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "adding/AddCars.h"
#include "reliability/FaultSweep.h"
#include "reliability/NestedGame.h"
#include "support/MemoryArchive.h"
#include "support/RosterEntries.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

using testing::NestedGame;
using Strings = std::vector<std::string>;
using Op = faults::Op;

// Each case is swept once with each of these.
constexpr int kErrors[] = {EIO, ENOSPC, EACCES};
// The order matters: the sync before the rename keeps the final name from pointing at bytes that a
// crash could still lose, and the directory sync after it makes the new name itself durable.
const std::vector<Op> kReplace = {Op::Create, Op::Write,  Op::Sync,
                                  Op::Close,  Op::Rename, Op::SyncDirectory};
// A package is closed as soon as it is written, and synced when the add commits.
const std::vector<Op> kPackage = {Op::Create, Op::Write,  Op::Close,
                                  Op::Sync,   Op::Rename, Op::SyncDirectory};

// One add and what it must lead to. `after` lists only the files the add writes. A file in
// `before` that `after` does not name must keep its bytes, and one named in both is replaced.
struct AddCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> given;  // downloads: name, bytes
    testing::MemoryArchive::Members members;                 // for a zip
    std::map<std::string, std::string> before;               // in the game folder
    std::map<std::string, std::string> after;                // what the add writes, by native path
    std::vector<Op> steps;
};

// Joins two runs of steps. The first is taken by value, so the shared constants stay as they are
// and calls can be nested.
std::vector<Op> Then(std::vector<Op> steps, const std::vector<Op>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

std::vector<AddCase> Cases() {
    const std::string kestrel = testing::CarText("Kestrel");
    const std::string osprey = testing::CarText("Osprey");
    const std::string falcon = testing::CarText("Falcon");
    // Only the folders not there yet are made, each durable in its parent.
    const std::vector<Op> twoFolders = {Op::MakeDirectory, Op::SyncDirectory, Op::MakeDirectory,
                                        Op::SyncDirectory};
    // In the first case the name is taken in another case, so the new package becomes "Kestrel
    // (2).C2C" and the old one stays. The zip's steps come to 28: 6 for each of two artwork
    // archives, 4 for the two folders IMGKesCI and PIX16, 6 for the tile and 6 for the package,
    // which gets its name only after all the artwork is in place.
    return {
        {"add a package beside one of its name",
         {{"Kestrel.c2c", kestrel}},
         {},
         {{"kestrel.C2C", testing::CarText("Other")}},
         {{"Kestrel (2).C2C", kestrel}},
         kPackage},
        {"add three packages, committed together",
         {{"Kestrel.c2c", kestrel}, {"Osprey.c2c", osprey}, {"Falcon.c2c", falcon}},
         {},
         {},
         {{"Kestrel.c2c", kestrel}, {"Osprey.c2c", osprey}, {"Falcon.c2c", falcon}},
         {Op::Create, Op::Write, Op::Close, Op::Create, Op::Write, Op::Close, Op::Create, Op::Write,
          Op::Close,
#ifdef _WIN32
          // No sync of a whole volume there: each file is synced by itself.
          Op::Sync, Op::Sync, Op::Sync,
#else
          Op::SyncFileSystem,
#endif
          Op::Rename, Op::Rename, Op::Rename, Op::SyncDirectory}},
        {"add a zip with artwork",
         {{"cars.zip", "zip"}},
         {{"Kestrel.c2c", kestrel},
          {"IMGKesCI.TWT", "new archive"},
          {"IMGOldCI.TWT", "replacing archive"},
          {"IMGKesCI/PIX16/IMGKesA.PIX", "tile"}},
         {{"data/intrface/carimage/IMGOldCI.TWT", "old archive"}},
         {{"data/intrface/carimage/IMGKesCI.TWT", "new archive"},
          {"data/intrface/carimage/IMGOldCI.TWT", "replacing archive"},
          {"data/intrface/carimage/IMGKesCI/PIX16/IMGKesA.PIX", "tile"},
          {"Kestrel.c2c", kestrel}},
         Then(Then(Then(kReplace, kReplace), Then(twoFolders, kReplace)), kPackage)},
    };
}

TEST(FaultSweep, AddingLeavesEachFileWholeOrAsItWas) {
    long injected = 0;
    for (const AddCase& c : Cases()) {
        for (int error : kErrors) {
            // Optional so that the preparation step can throw the folder away and build a new one.
            // What a faulted run left behind then cannot affect the next.
            std::optional<NestedGame> game;
            testing::TempFolder downloads;
            std::vector<std::filesystem::path> given;
            for (const auto& [name, bytes] : c.given) {
                downloads.Write(name, bytes);
                given.push_back(downloads.Path() / name);
            }
            // Declared outside the add because the check after a failure reads which packages that
            // run reported.
            AddReport report;
            AddOptions options;
            // The members come from memory, so the bytes of cars.zip ("zip") need not be a real
            // archive.
            options.openArchive = testing::MemoryArchiveOpener(c.members);
            options.replaceArtwork = [](std::string_view) { return true; };
            const auto add = [&] {
                report = AddCars(game->Folder(), given, options);
                // AddCars returns its error in the report, while the check passed to the sweep
                // takes a FileError, so the error is thrown here.
                if (report.error) {
                    throw *report.error;
                }
            };
            const testing::SweepResult result = testing::SweepFaults(
                c.what, error,
                [&] {
                    game.reset();
                    game.emplace();
                    for (const auto& [file, bytes] : c.before) {
                        game->Write(file, bytes);
                    }
                },
                add,
                [&](const FileError& failure) {
                    // Artwork is recognised by its prefix alone, because the error's name has
                    // backslashes and the keys of `after` have forward slashes. A package must
                    // match its final name exactly, so a temporary name in the game folder would
                    // not pass.
                    const bool named =
                        failure.FileName().starts_with("data\\") ||
                        std::any_of(c.after.begin(), c.after.end(), [&](const auto& file) {
                            return failure.FileName() == file.first;
                        });
                    EXPECT_TRUE(named) << failure.FileName();
                    for (const auto& [file, bytes] : c.after) {
                        SCOPED_TRACE(file);
                        const auto old = c.before.find(file);
                        // An absent file passes here. One that exists without its new bytes must
                        // hold the old ones: IMGOldCI.TWT may read "old archive", but IMGKesCI.TWT
                        // has no earlier content to fall back on. The assertion has to stop the
                        // check there, as `old` would be the end iterator on the next line.
                        if (game->Exists(file) && game->Read(file) != bytes) {
                            ASSERT_NE(old, c.before.end()) << "half-written";
                            EXPECT_EQ(game->Read(file), old->second);
                        }
                    }
                    for (const auto& [file, bytes] : c.before) {
                        if (c.after.count(file) == 0) {
                            EXPECT_EQ(game->Read(file), bytes);
                        }
                    }
                    // The packages reported added are there, and no other.
                    for (const auto& [file, bytes] : c.after) {
                        // A name without a slash is a package. Those that were there before are
                        // skipped, as their presence would say nothing about the add. The
                        // comparison works both ways: a package present but unreported fails as
                        // well.
                        if (file.find('/') == std::string::npos && c.before.count(file) == 0) {
                            const bool reported =
                                std::count(report.packages.begin(), report.packages.end(), file);
                            EXPECT_EQ(game->Exists(file), reported) << file;
                        }
                    }
                    // And each of them has its name synced before the add returned.
                    const std::vector<faults::Operation>& done = faults::Recorded();
                    for (const std::string& package : report.packages) {
                        // The search for a directory sync starts at the rename that gave the
                        // package its name, because an earlier sync does not cover that name.
                        const auto renamed =
                            std::find_if(done.begin(), done.end(), [&](const auto& op) {
                                return op.op == Op::Rename && op.to.filename() == package;
                            });
                        EXPECT_TRUE(
                            renamed != done.end() &&
                            std::any_of(renamed, done.end(),
                                        [](const auto& op) { return op.op == Op::SyncDirectory; }))
                            << package << " is reported added, but its name was never synced";
                    }
                    EXPECT_EQ(testing::TemporaryFiles(game->Files()), Strings{});
                    EXPECT_EQ(game->Escaped(), Strings{});
                },
                c.steps);
            // Reads the folder as the sweep left it, so the last run has to be one that went
            // through to the end.
            for (const auto& [file, bytes] : c.after) {
                EXPECT_EQ(game->Read(file), bytes) << file;
            }
            injected += result.injected;
        }
    }
    // Guards against a sweep that passes because no fault was ever injected.
    EXPECT_GT(injected, 0);
}

}  // namespace
}  // namespace gh
