/*
 * Runs AddCars on a throwaway game folder and holds its report against the files that are then on
 * disk. AddGame makes the folder and the downloads beside it; the tests pass download paths to
 * AddCars and check the outcomes, the list of packages added and the bytes in the folder. A zip is
 * a stub on disk whose members come from an opener in the options. Two helpers show how the work
 * was done: BytesReadBy measures what was read, and BatchesOf groups the recorded writes and
 * renames.
 */
#include "adding/AddCars.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "support/FaultInjection.h"
#include "support/MemoryArchive.h"
#include "support/RosterEntries.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

using testing::CarText;
using testing::TempFolder;
using Outcome = AddedFile::Outcome;

// How many bytes this process read from files while `work` ran; none where the system does not
// count them.
std::optional<std::uint64_t> BytesReadBy(const std::function<void()>& work) {
#ifdef __linux__
    // A line such as "rchar: 4096" loses its first six characters and stoull skips the blank,
    // which gives 4096. The counter covers the read calls of the whole process, including those
    // served from the page cache.
    const auto readSoFar = [] {
        std::ifstream io("/proc/self/io");
        for (std::string line; std::getline(io, line);) {
            if (line.starts_with("rchar:")) {
                return std::optional<std::uint64_t>(std::stoull(line.substr(6)));
            }
        }
        return std::optional<std::uint64_t>();
    };
    // The difference includes the few bytes of this first reading of the counter, so it comes out
    // slightly high rather than low.
    const std::optional<std::uint64_t> before = readSoFar();
    work();
    const std::optional<std::uint64_t> after = readSoFar();
    if (before && after) {
        return *after - *before;
    }
    return std::nullopt;
#else
    // The work has to run even where nothing is counted, because the caller goes on to use its
    // results.
    work();
    return std::nullopt;
#endif
}

// A game folder and, beside it, the downloads added from.
struct AddGame {
    // Must stay above the folder: members are initialised in the order they are declared, and the
    // folder takes its path from this one.
    TempFolder temp;
    GameFolder folder{temp.Path() / "game"};

    AddGame() { temp.Write("game/data/opponent.txt", testing::RosterOf({})); }
    // The name may hold a folder, as in "one/Kestrel.c2c", which keeps two downloads of one name
    // apart.
    std::filesystem::path Download(const std::string& name, const std::string& bytes) const {
        temp.Write("downloads/" + name, bytes);
        return temp.Path() / "downloads" / name;
    }
    std::string Game(const std::string& name) const { return temp.Read("game/" + name); }
};

// One download and what adding it must lead to. A skipped download still expects a game path, the
// name its bytes already go by, spelled as given when only the case differs; a refused one expects
// none.
struct PackageCase {
    const char* what;
    std::map<std::string, std::string> inFolder;  // file name -> bytes
    std::string given;
    std::string bytes;
    Outcome outcome;
    std::string gamePath;  // "" when nothing is written
    // Empty means that findings are not looked at, not that there must be none.
    std::string findingKind;
};

TEST(AddCarsTest, PackagesGoInUnderAFreeNameOrAreSkippedOrRefused) {
    const std::string kestrel = CarText("Kestrel");
    const std::string other = CarText("Osprey");
    // The table also pins the spelling of names the add makes up: a numbered or mended name ends
    // in ".C2C", while a name taken over unchanged keeps its own ending. With "KESTREL.C2C" held
    // by another car, "Kestrel.c2c" becomes "Kestrel (2).C2C".
    const std::vector<PackageCase> cases = {
        {"a plain add", {}, "Kestrel.c2c", kestrel, Outcome::Added, "Kestrel.c2c", ""},
        {"name taken by another car in another case",
         {{"KESTREL.C2C", other}},
         "Kestrel.c2c",
         kestrel,
         Outcome::Added,
         "Kestrel (2).C2C",
         ""},
        {"the same bytes already there",
         {{"kestrel.C2C", kestrel}},
         "Kestrel.c2c",
         kestrel,
         Outcome::Skipped,
         "Kestrel.c2c",
         ""},
        {"the same bytes under a numbered name",
         {{"Kestrel.c2c", other}, {"Kestrel (2).C2C", kestrel}},
         "Kestrel.c2c",
         kestrel,
         Outcome::Skipped,
         "Kestrel (2).C2C",
         ""},
        {"a package without an entry",
         {},
         "Broken.c2c",
         "// only a comment\r\n",
         Outcome::Refused,
         "",
         "no-entry"},
        {"a warning is kept and the package added",
         {},
         "newcar01.c2c",
         kestrel,
         Outcome::Added,
         "newcar01.c2c",
         "file-name-mismatch"},
#ifndef _WIN32  // names Windows itself refuses to create
        {"a device name is mended", {}, "CON.c2c", CarText("CON"), Outcome::Added, "_CON.C2C", ""},
        {"characters Windows refuses are mended",
         {},
         "Kes?trel.c2c",
         kestrel,
         Outcome::Added,
         "Kes_trel.C2C",
         ""},
        {"trailing dots are mended",
         {},
         "Kestrel..c2c",
         kestrel,
         Outcome::Added,
         "Kestrel.C2C",
         ""},
#endif
        {"neither a package nor a zip", {}, "Kestrel.txt", kestrel, Outcome::Refused, "", ""},
    };
    for (const PackageCase& c : cases) {
        SCOPED_TRACE(c.what);
        AddGame game;
        for (const auto& [name, bytes] : c.inFolder) {
            game.temp.Write("game/" + name, bytes);
        }
        const std::filesystem::path given = game.Download(c.given, c.bytes);
        // Taken after the download and the folder's own files are written, so any later difference
        // is the work of AddCars.
        const std::vector<std::string> before = game.temp.Files();
        const AddReport report = AddCars(game.folder, {given}, {});

        // These two stop the test at once, since the checks below index the first file.
        ASSERT_FALSE(report.error) << report.error->Message();
        ASSERT_EQ(report.files.size(), 1u);
        const AddedFile& file = report.files[0];
        EXPECT_EQ(file.outcome, c.outcome) << file.reason;
        EXPECT_EQ(file.gamePath, c.gamePath);
        EXPECT_NE(file.source.find(c.given), std::string::npos);
        if (file.outcome == Outcome::Refused) {
            EXPECT_FALSE(file.reason.empty());
        }
        // With a single file in the add, the report as a whole is refused exactly when that file
        // is.
        EXPECT_EQ(report.AnyRefused(), c.outcome == Outcome::Refused);
        if (!c.findingKind.empty()) {
            ASSERT_FALSE(file.findings.empty());
            EXPECT_EQ(file.findings[0].kind, c.findingKind);
        }
        // Whatever the outcome, a package that was there before must keep its bytes.
        for (const auto& [name, bytes] : c.inFolder) {
            EXPECT_EQ(game.Game(name), bytes) << name << " was replaced";
        }
        if (c.outcome == Outcome::Added) {
            EXPECT_EQ(game.Game(c.gamePath), c.bytes);
            EXPECT_EQ(report.packages, std::vector<std::string>{c.gamePath});
            // One file more and no other: a temporary file left behind would show here.
            EXPECT_EQ(game.temp.Files().size(), before.size() + 1);
        } else {
            EXPECT_TRUE(report.packages.empty());
            EXPECT_EQ(game.temp.Files(), before);
        }
    }
}

// The second copy finds its bytes already taken in by the same add. The report still has a line
// for each path given, but the list of packages names the file once.
TEST(AddCarsTest, TheSamePackageTwiceInOneAddIsWrittenOnce) {
    AddGame game;
    const std::filesystem::path kestrel = game.Download("Kestrel.c2c", CarText("Kestrel"));
    const AddReport report = AddCars(game.folder, {kestrel, kestrel}, {});
    ASSERT_EQ(report.files.size(), 2u);
    EXPECT_EQ(report.files[0].outcome, Outcome::Added);
    EXPECT_EQ(report.files[1].outcome, Outcome::Skipped);
    EXPECT_EQ(report.packages, std::vector<std::string>{"Kestrel.c2c"});
}

// The names differ only in case and must count as one name, so the second package gets a number
// and keeps its own spelling: "KESTREL (2).C2C".
TEST(AddCarsTest, TwoDifferentPackagesOfOneNameInOneAddBothGoIn) {
    struct Case {
        const char* what;
        bool inOneZip;
    };
    for (const Case c : {Case{"from two folders", false}, Case{"in one zip", true}}) {
        SCOPED_TRACE(c.what);
        AddGame game;
        const std::string first = CarText("Kestrel");
        // The same car with other bytes; identical bytes would be skipped instead of numbered.
        const std::string second = CarText("Kestrel") + "// tuned\r\n";
        std::vector<std::filesystem::path> files;
        AddOptions options;
        if (c.inOneZip) {
            files = {game.Download("cars.zip", "PK")};
            options.openArchive = testing::MemoryArchiveOpener(
                {{"one/Kestrel.c2c", first}, {"two/KESTREL.C2C", second}});
        } else {
            files = {game.Download("one/Kestrel.c2c", first),
                     game.Download("two/KESTREL.C2C", second)};
        }

        const AddReport report = AddCars(game.folder, files, options);

        ASSERT_FALSE(report.error) << report.error->Message();
        ASSERT_EQ(report.files.size(), 2u);
        EXPECT_EQ(report.files[0].outcome, Outcome::Added) << report.files[0].reason;
        EXPECT_EQ(report.files[0].gamePath, "Kestrel.c2c");
        EXPECT_EQ(report.files[1].outcome, Outcome::Added) << report.files[1].reason;
        EXPECT_EQ(report.files[1].gamePath, "KESTREL (2).C2C");
        EXPECT_EQ(report.packages, (std::vector<std::string>{"Kestrel.c2c", "KESTREL (2).C2C"}));
        EXPECT_EQ(game.Game("Kestrel.c2c"), first);
        EXPECT_EQ(game.Game("KESTREL (2).C2C"), second);
    }
}

// The file is 65 MiB, one more than the limit. Reading it whole would count at least 65 MiB, so a
// count of at most 64 MiB shows that the add stopped short. Where reads are not counted, only the
// refusal is checked.
TEST(AddCarsTest, APackageOverTheSizeLimitIsRefusedWithoutBeingReadWhole) {
    AddGame game;
    // Sparse: past the limit, yet it costs the disk nothing.
    const std::filesystem::path huge = game.Download("Huge.c2c", CarText("Huge"));
    std::filesystem::resize_file(huge, 65u << 20);
    AddReport report;
    const std::optional<std::uint64_t> read =
        BytesReadBy([&] { report = AddCars(game.folder, {huge}, {}); });

    ASSERT_FALSE(report.error) << report.error->Message();
    ASSERT_EQ(report.files.size(), 1u);
    EXPECT_EQ(report.files[0].outcome, Outcome::Refused);
    EXPECT_NE(report.files[0].reason.find("64 MiB"), std::string::npos) << report.files[0].reason;
    EXPECT_TRUE(report.packages.empty());
    if (read) {
        EXPECT_LE(*read, 64u << 20);
    }
}

// The packages put in place together, in order: each a run of renames between writes.
struct Batch {
    std::size_t files = 0;
    std::uint64_t bytes = 0;
};

// Writes of A (10 bytes) and B (5), renames of A and B, then a write and rename of C (7) give two
// batches: 2 files with 15 bytes and 1 file with 7. Operations of other kinds neither end a run
// nor start one.
std::vector<Batch> BatchesOf(const std::vector<faults::Operation>& record) {
    std::map<std::filesystem::path, std::uint64_t> written;
    std::vector<Batch> batches;
    bool renaming = false;
    for (const faults::Operation& op : record) {
        if (op.op == faults::Op::Write) {
            // Summed, because a file may be written in several pieces.
            written[op.path] += op.bytes.size();
            renaming = false;
        } else if (op.op == faults::Op::Rename) {
            if (!renaming) {
                batches.emplace_back();
            }
            renaming = true;
            ++batches.back().files;
            // Looked up by the path the rename is recorded under, which has to be the one written
            // to; a path without writes adds 0.
            batches.back().bytes += written[op.path];
        }
    }
    return batches;
}

TEST(AddCarsTest, ManyPackagesArePutInPlaceInBatchesOfBoundedSize) {
    // An add holds the bytes of the packages it has not put in place yet: at most 32 MiB or 4096
    // packages of them before it puts them in place, whatever the number or size of the packages.
    constexpr std::uint64_t kHeldBytes = 32u << 20;
    constexpr std::size_t kHeldFiles = 4096;
    struct Case {
        const char* what;
        std::size_t count;
        std::size_t padding;  // bytes after each package's entry
    };
    // Each case crosses one bound. Two large packages hold 34 MiB, past the 32 MiB bound, so the
    // third falls into a second batch. 4098 small ones make one batch of 4096 and one of 2.
    const std::vector<Case> cases = {
        {"large packages", 3, 17u << 20},
#ifndef _WIN32  // thousands of files cost seconds under Wine, and the batching is the same code
        {"many small packages", kHeldFiles + 2, 0},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddGame game;
        testing::MemoryArchive::Members members;
        for (std::size_t i = 0; i < c.count; ++i) {
            // Starting at 1000000 gives the names one length, so the entries do not grow with the
            // index.
            const std::string car = "Car" + std::to_string(1000000 + i);
            std::string bytes = CarText(car);
            if (c.padding > 0 && i + 1 < c.count) {
                // The padding is a comment line of blanks, so the package still holds just its one
                // entry.
                bytes += "//" + std::string(c.padding, ' ') + "\r\n";
            }
            members.emplace_back(car + ".c2c", std::move(bytes));
        }
        AddOptions options;
        options.openArchive = testing::MemoryArchiveOpener(std::move(members));
        // Large enough (and sparse) for its members not to be taken for a zip bomb.
        const std::filesystem::path zip = game.Download("cars.zip", "PK");
        // The large members come to about 34 MiB, 17 times this size.
        std::filesystem::resize_file(zip, 2u << 20);

        // Recording starts only now, which keeps the set-up's own writes out of the batches.
        faults::StartRecording();
        const AddReport report = AddCars(game.folder, {zip}, options);
        faults::StopRecording();

        ASSERT_FALSE(report.error) << report.error->Message();
        EXPECT_EQ(report.packages.size(), c.count);
        const std::vector<Batch> batches = BatchesOf(faults::Recorded());
        EXPECT_GT(batches.size(), 1u);
        std::size_t renamed = 0;
        for (const Batch& batch : batches) {
            renamed += batch.files;
            EXPECT_LE(batch.files, kHeldFiles);
            // The package that reached the bound is the last one held.
            EXPECT_LT(batch.bytes, kHeldBytes + c.padding + 1024);
        }
        // As many renames as packages: none was left out and none was put in place twice.
        EXPECT_EQ(renamed, c.count);
    }
}

// A file that cannot be opened ends the whole add, unlike a refused one, which leaves the report's
// error empty. The order of the paths matters: the one before the missing file goes in, the one
// after it is not reached.
TEST(AddCarsTest, AFileErrorEndsTheAddAndKeepsWhatWasAdded) {
    AddGame game;
    const std::vector<std::filesystem::path> files = {
        game.Download("Kestrel.c2c", CarText("Kestrel")),
        game.temp.Path() / "downloads" / "Missing.c2c",
        game.Download("Osprey.c2c", CarText("Osprey")),
    };
    const AddReport report = AddCars(game.folder, files, {});
    ASSERT_TRUE(report.error);
    EXPECT_NE(report.error->FileName().find("Missing.c2c"), std::string::npos);
    // One small package is far below the batch bounds, so the add has to put in place what it
    // still holds when the error ends it.
    EXPECT_EQ(report.packages, std::vector<std::string>{"Kestrel.c2c"});
    EXPECT_EQ(game.Game("Kestrel.c2c"), CarText("Kestrel"));
    EXPECT_FALSE(game.temp.Exists("game/Osprey.c2c"));
}

}  // namespace
}  // namespace gh
