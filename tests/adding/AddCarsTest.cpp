#include "adding/AddCars.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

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
    const auto readSoFar = [] {
        std::ifstream io("/proc/self/io");
        for (std::string line; std::getline(io, line);) {
            if (line.starts_with("rchar:")) {
                return std::optional<std::uint64_t>(std::stoull(line.substr(6)));
            }
        }
        return std::optional<std::uint64_t>();
    };
    const std::optional<std::uint64_t> before = readSoFar();
    work();
    const std::optional<std::uint64_t> after = readSoFar();
    if (before && after) {
        return *after - *before;
    }
    return std::nullopt;
#else
    work();
    return std::nullopt;
#endif
}

// A game folder and, beside it, the downloads added from.
struct AddGame {
    TempFolder temp;
    GameFolder folder{temp.Path() / "game"};

    AddGame() { temp.Write("game/data/opponent.txt", testing::RosterOf({})); }
    std::filesystem::path Download(const std::string& name, const std::string& bytes) const {
        temp.Write("downloads/" + name, bytes);
        return temp.Path() / "downloads" / name;
    }
    std::string Game(const std::string& name) const { return temp.Read("game/" + name); }
};

struct PackageCase {
    const char* what;
    std::map<std::string, std::string> inFolder;  // file name -> bytes
    std::string given;
    std::string bytes;
    Outcome outcome;
    std::string gamePath;  // "" when nothing is written
    std::string findingKind;
};

TEST(AddCarsTest, PackagesGoInUnderAFreeNameOrAreSkippedOrRefused) {
    const std::string kestrel = CarText("Kestrel");
    const std::string other = CarText("Osprey");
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
        {"a zip where nothing reads zips", {}, "Cars.zip", "PK", Outcome::Refused, "", ""},
    };
    for (const PackageCase& c : cases) {
        SCOPED_TRACE(c.what);
        AddGame game;
        for (const auto& [name, bytes] : c.inFolder) {
            game.temp.Write("game/" + name, bytes);
        }
        const std::filesystem::path given = game.Download(c.given, c.bytes);
        const std::vector<std::string> before = game.temp.Files();
        const AddReport report = AddCars(game.folder, {given}, {});

        ASSERT_FALSE(report.error) << report.error->Message();
        ASSERT_EQ(report.files.size(), 1u);
        const AddedFile& file = report.files[0];
        EXPECT_EQ(file.outcome, c.outcome) << file.reason;
        EXPECT_EQ(file.gamePath, c.gamePath);
        EXPECT_NE(file.source.find(c.given), std::string::npos);
        if (file.outcome == Outcome::Refused) {
            EXPECT_FALSE(file.reason.empty());
        }
        EXPECT_EQ(report.AnyRefused(), c.outcome == Outcome::Refused);
        if (!c.findingKind.empty()) {
            ASSERT_FALSE(file.findings.empty());
            EXPECT_EQ(file.findings[0].kind, c.findingKind);
        }
        for (const auto& [name, bytes] : c.inFolder) {
            EXPECT_EQ(game.Game(name), bytes) << name << " was replaced";
        }
        if (c.outcome == Outcome::Added) {
            EXPECT_EQ(game.Game(c.gamePath), c.bytes);
            EXPECT_EQ(report.packages, std::vector<std::string>{c.gamePath});
            EXPECT_EQ(game.temp.Files().size(), before.size() + 1);
        } else {
            EXPECT_TRUE(report.packages.empty());
            EXPECT_EQ(game.temp.Files(), before);
        }
    }
}

TEST(AddCarsTest, TheSamePackageTwiceInOneAddIsWrittenOnce) {
    AddGame game;
    const std::filesystem::path kestrel = game.Download("Kestrel.c2c", CarText("Kestrel"));
    const AddReport report = AddCars(game.folder, {kestrel, kestrel}, {});
    ASSERT_EQ(report.files.size(), 2u);
    EXPECT_EQ(report.files[0].outcome, Outcome::Added);
    EXPECT_EQ(report.files[1].outcome, Outcome::Skipped);
    EXPECT_EQ(report.packages, std::vector<std::string>{"Kestrel.c2c"});
}

TEST(AddCarsTest, TwoDifferentPackagesOfOneNameInOneAddBothGoIn) {
    struct Case {
        const char* what;
        bool inOneZip;
    };
    for (const Case c : {Case{"from two folders", false}, Case{"in one zip", true}}) {
        SCOPED_TRACE(c.what);
        AddGame game;
        const std::string first = CarText("Kestrel");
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

TEST(AddCarsTest, APackageOverTheSizeLimitIsRefusedWithoutBeingReadWhole) {
    AddGame game;
    // Sparse: far past the limit, yet it costs the disk nothing.
    const std::filesystem::path huge = game.Download("Huge.c2c", CarText("Huge"));
    std::filesystem::resize_file(huge, 200u << 20);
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
    EXPECT_EQ(report.packages, std::vector<std::string>{"Kestrel.c2c"});
    EXPECT_EQ(game.Game("Kestrel.c2c"), CarText("Kestrel"));
    EXPECT_FALSE(game.temp.Exists("game/Osprey.c2c"));
}

}  // namespace
}  // namespace gh
