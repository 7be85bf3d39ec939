// Game folders built to do harm: names that climb out of the folder, name devices or hold control
// bytes, archives whose counts and sizes lie, special files under game names, and sizes far past
// anything the game wrote. Nothing may be written outside the game folder, nothing may crash or
// hang, and memory may grow only with what the files hold.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fileio/CodePage.h"
#include "fileio/GameFileName.h"
#include "fixtures/CarArtwork.h"
#include "fixtures/TwtBuilder.h"
#include "gamedata/PrepareGameData.h"
#include "gamedata/TwtArchive.h"
#include "previews/CPreviewTable.h"
#include "reliability/MemoryUse.h"
#include "reliability/NestedGame.h"
#include "reliability/RosterGame.h"
#include "roster/PackageName.h"

namespace gh {
namespace {

using fixtures::TwtBuilder;
using fixtures::TwtEntry;
using testing::kMiB;
using testing::NestedGame;
using testing::RosterGame;
using Strings = std::vector<std::string>;

// A name no other file has, to look for wherever a climbing name could have put it.
std::string EscapeToken() {
    std::random_device random;
    return "gh-escaped-" + std::to_string(::getpid()) + "-" + std::to_string(random());
}

void ExpectNothingOutside(const NestedGame& game, const std::string& token) {
    EXPECT_EQ(game.Escaped(), Strings{});
    for (const std::filesystem::path& folder :
         {std::filesystem::temp_directory_path(), std::filesystem::path("/"),
          std::filesystem::path("/tmp"), std::filesystem::current_path()}) {
        EXPECT_FALSE(std::filesystem::exists(folder / token)) << folder / token;
    }
}

// Names built to climb out of the folder, name a device, or confuse a terminal or a file system.
Strings HostileNames(const std::string& token) {
    return {"..\\..\\" + token, "../../" + token,
            "..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\" + token, "/tmp/" + token, "C:\\" + token,
            "\\\\server\\share\\" + token, "CON", "nul.txt", "COM1", "LPT9 .c2c",
            "\x01\x1B[31mred\x7F", "tab\there", ".", "..", "...", ". x .",
            // The last two are too long for a file name (the first is 600 bytes in UTF-8).
            std::string(300, '\xE9'), std::string(10000, 'A')};
}

TEST(HostileFolder, CarAndImageNamesStayInsideTheGameFolder) {
    const std::string token = EscapeToken();
    const Strings cars = HostileNames(token);
    NestedGame game;
    std::vector<fixtures::OpponentEntry> entries;
    for (const std::string& car : cars) {
        entries.push_back(testing::CarEntry(car, car));  // the image base name is hostile too
    }
    game.Write("data/opponent.txt", fixtures::RosterText(entries));
    CPreviewTable previews(game.Folder());
    RosterGame lists(game.Folder(),
                     [&](const std::string& image) { return previews.GetPreviewIndex(image); });
    lists.Load();
    ASSERT_EQ(testing::Cars(lists.roster.Installed()), cars);

    // Export every car: each package is one file directly in the game folder, or an error.
    Strings exported;
    int row = 0;
    for (const std::string& car : cars) {
        SCOPED_TRACE(Windows1252ToUtf8(car.substr(0, 40)));
        const testing::ListsState before = lists.State();
        try {
            const std::string package = lists.roster.Uninstall(row).package;
            const std::string native = Windows1252ToUtf8(package);
            EXPECT_EQ(native.find_first_of("/\\"), std::string::npos) << native;
            EXPECT_EQ(game.Read(native), fixtures::EntryText(testing::CarEntry(car, car)));
            exported.push_back(car);
        } catch (const FileError& error) {
            // Only a name too long for any file system may fail, and then nothing changes.
            EXPECT_GT(Windows1252ToUtf8(PackageFileName(car)).size(), 255u);
            EXPECT_EQ(error.Cause(), FileCause::BadPath) << error.Message();
            EXPECT_EQ(error.FileName(), PackageFileName(car));
            EXPECT_TRUE(lists.State() == before);
            ++row;
        }
    }
    const Strings tooLong(cars.end() - 2, cars.end());
    EXPECT_EQ(exported.size(), cars.size() - tooLong.size());
    EXPECT_EQ(previews.Count(), 0);
    lists.roster.Save();

    // What was written reads back: the exported cars as packages, the others installed.
    RosterGame again(game.Folder());
    again.Load();
    Strings available = testing::Cars(again.roster.Available());
    std::sort(available.begin(), available.end());
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(available, exported);
    EXPECT_EQ(testing::Cars(again.roster.Installed()), tooLong);
    for (const std::string& file : game.Files()) {
        // The roster the save replaced is kept under a name of our own.
        EXPECT_TRUE(file == "data/opponent.txt" || file.find('/') == std::string::npos ||
                    file.rfind("data/history/opponent-", 0) == 0)
            << file;
    }
    ExpectNothingOutside(game, token);
}

TEST(HostileFolder, MemberNamesStayInsideTheDataFolder) {
    const std::string token = EscapeToken();
    struct Case {
        std::string what;
        TwtEntry member;
        bool unpacked;  // whether the archive is unpacked and retired
    };
    std::vector<Case> cases;
    for (const std::string& name : HostileNames(token)) {
        if (name.size() < fixtures::kTwtNameFieldSize) {
            const bool safe = IsGameFileName(name);
            cases.push_back({name, TwtEntry{name, "hostile", std::nullopt, std::nullopt}, safe});
        }
    }
    // Names that run on past their 52-byte field into the member data: 300 bytes (too long for
    // a file name) and 10,000 bytes (past what the reader takes for a name at all).
    for (std::size_t length : {300u, 10000u}) {
        std::string data(length - fixtures::kTwtNameFieldSize, 'n');
        data += std::string(1, '\0') + "member data";
        cases.push_back({std::to_string(length) + "-byte name",
                         TwtEntry{"", data, std::nullopt, std::string(52, 'n')}, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(Windows1252ToUtf8(c.what));
        NestedGame game;
        game.Write("data/opponent.txt", testing::RosterOf({"Falcon"}));
        const std::string archive =
            TwtBuilder().add("first.txt", "first").add(c.member).add("last.txt", "last").build();
        game.Write("data.twt", archive);

        const PrepareReport report = PrepareGameData(game.Folder());
        EXPECT_EQ(game.Read("data/first.txt"), "first");
        if (c.unpacked) {
            EXPECT_EQ(report.archive, PrepareReport::Archive::Retired);
            EXPECT_EQ(game.Read("data/last.txt"), "last");
        } else {
            EXPECT_EQ(report.archive, PrepareReport::Archive::Left);
            EXPECT_FALSE(game.Exists("data/last.txt"));
            EXPECT_TRUE(game.Read("data.twt") == archive);
            EXPECT_NE(report.unpackError.find("data"), std::string::npos);
        }
        EXPECT_EQ(game.Read("data/OPPONENT.OLD"), testing::RosterOf({"Falcon"}));
        for (const std::string& file : game.Files()) {
            EXPECT_TRUE(file.starts_with("data/") || file == "data.twt" || file == "data.twat")
                << file;
            EXPECT_EQ(file.find('/', 5), std::string::npos) << file;
        }
        ExpectNothingOutside(game, token);
    }
}

struct LyingArchive {
    std::string what;
    std::string bytes;
    bool damaged;  // whether unpacking stops at the lie
};

// Archives whose counts, sizes and names claim far more than the file holds.
std::vector<LyingArchive> LyingArchives() {
    const std::string pixies = fixtures::BuildPixies({{"lieA", std::string(8192, '\x5A')}});
    TwtBuilder huge;
    for (int i = 0; i < 255; ++i) {
        huge.add(TwtEntry{"m" + std::to_string(i), "", 0x7FFFFFFF, std::nullopt});
    }
    return {
        {"count 255, one entry", TwtBuilder().add("PIXIES.P16", pixies).setCount(255).build(),
         true},
        {"sizes of 2 GiB - 1",
         TwtBuilder()
             .add(TwtEntry{"PIXIES.P16", pixies, 0x7FFFFFFF, std::nullopt})
             .add(TwtEntry{"other", "x", 0x7FFFFFFF, std::nullopt})
             .build(),
         true},
        {"size of 4 GiB - 1",
         TwtBuilder().add(TwtEntry{"PIXIES.P16", pixies, 0xFFFFFFFF, std::nullopt}).build(), true},
        {"255 members of 2 GiB - 1", huge.build(), true},
        {"pixies record names without end",
         TwtBuilder().add("PIXIES.P16", std::string(16, '\0') + std::string(40000, 'L')).build(),
         false},
        {"name running to the end of the file",
         TwtBuilder()
             .add(TwtEntry{"", std::string(3000, 'n'), std::nullopt, std::string(52, 'N')})
             .build(),
         true},
    };
}

TEST(HostileFolder, LyingArchivesCostNoMoreMemoryThanTheyHold) {
    std::size_t largest = 0;
    const std::size_t growth = testing::PeakGrowth([&] {
        for (const LyingArchive& archive : LyingArchives()) {
            SCOPED_TRACE(archive.what);
            largest = std::max(largest, archive.bytes.size());
            NestedGame game;
            game.Write("data/opponent.txt", testing::RosterOf({"Falcon"}));
            game.Write("data.twt", archive.bytes);
            game.Write(fixtures::CarImageArchivePath("lie"), archive.bytes);

            const PrepareReport report = PrepareGameData(game.Folder());
            EXPECT_EQ(report.archive, archive.damaged ? PrepareReport::Archive::Left
                                                      : PrepareReport::Archive::Retired)
                << report.unpackError;
            EXPECT_TRUE(game.Read(archive.damaged ? "data.twt" : "data.twat") == archive.bytes);
            CPreviewTable previews(game.Folder());
            const std::int32_t index = previews.GetPreviewIndex("lie");
            EXPECT_EQ(index, 0);  // an archive that opens always gives a picture, if black
            EXPECT_EQ(testing::TemporaryFiles(game.Files()), Strings{});
            EXPECT_EQ(game.Escaped(), Strings{});
        }
    });
    std::cout << "[  memory  ] lying archives (largest " << largest << " bytes): peak grew "
              << growth / 1024 << " KiB\n";
    if (testing::MemoryFiguresMeanSomething()) {
        EXPECT_LT(growth, 32 * kMiB);
    }
}

TEST(HostileFolder, RosterOfAHundredThousandEntries) {
    NestedGame game;
    Strings cars;
    for (int i = 0; i < 100000; ++i) {
        cars.push_back("Car " + std::to_string(i));
    }
    const std::string roster = testing::RosterOf(cars);
    game.Write("data/opponent.txt", roster);
    game.Write("extra.c2c", testing::CarText("Extra"));

    const std::size_t growth = testing::PeakGrowth([&] {
        {
            RosterGame lists(game.Folder());
            lists.Load();
            ASSERT_EQ(lists.roster.Installed().size(), cars.size());
            lists.roster.Install(0);
            lists.roster.Save();
            lists.roster.Clear();  // once quadratic: this took minutes
            EXPECT_EQ(lists.installedView.Rows(), Strings{});
        }
        RosterGame again(game.Folder());
        again.Load();
        EXPECT_EQ(again.roster.Installed().size(), cars.size() + 1);
    });
    cars.push_back("Extra");
    EXPECT_TRUE(game.Read("data/opponent.txt") == testing::RosterOf(cars));
    std::cout << "[  memory  ] roster of 100,000 entries (" << roster.size() / kMiB
              << " MiB): peak grew " << growth / kMiB << " MiB, "
              << static_cast<double>(growth) / static_cast<double>(roster.size())
              << " times the file\n";
    if (testing::MemoryFiguresMeanSomething()) {
        EXPECT_LT(growth, 8 * roster.size() + 32 * kMiB);
    }
}

TEST(HostileFolder, FiftyMegabytesOnOneLine) {
    constexpr std::size_t kSize = 50 * 1000 * 1000;
    NestedGame game;
    {
        std::string line(kSize, 'x');
        game.Write("huge.c2c", line);
        line.replace(1000, 2, "//");  // and one with a comment, whose value is short
        game.Write("huge-comment.c2c", line);
    }
    game.Write("data/opponent.txt", testing::RosterOf({"Falcon"}));

    const std::size_t growth = testing::PeakGrowth([&] {
        RosterGame lists(game.Folder());
        lists.Load();  // one line is not an entry: the packages give no car
        EXPECT_EQ(lists.roster.Available().size(), 0u);
        EXPECT_EQ(testing::Cars(lists.roster.Installed()), Strings{"Falcon"});
    });
    std::cout << "[  memory  ] package of 50 MB on one line: peak grew " << growth / kMiB
              << " MiB, " << static_cast<double>(growth) / kSize << " times the file\n";
    if (testing::MemoryFiguresMeanSomething()) {
        EXPECT_LT(growth, 8 * kSize + 32 * kMiB);
    }
}

// From `seconds` on, opens and closes the write end of `fifo` every second until stopped, so a
// reader stuck opening it gets going again and the test fails instead of hanging.
class FifoWatchdog {
  public:
    FifoWatchdog(std::filesystem::path fifo, int seconds)
        : thread_([this, fifo, seconds] {
              std::unique_lock lock(mutex_);
              auto wait = std::chrono::seconds(seconds);
              while (!stopped_.wait_for(lock, wait, [this] { return stop_; })) {
                  // Non-blocking: with nobody reading, this fails at once instead of waiting.
                  const int end = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                  if (end >= 0) {
                      fired_ = true;
                      ::close(end);
                  }
                  wait = std::chrono::seconds(1);
              }
          }) {}
    ~FifoWatchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        stopped_.notify_one();
        thread_.join();
    }
    bool Fired() {
        std::lock_guard lock(mutex_);
        return fired_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    bool fired_ = false;
    std::thread thread_;
};

TEST(HostileFolder, SpecialFilesUnderGameNamesAreNotRead) {
    NestedGame game;
    const std::filesystem::path root = game.Root();
    std::filesystem::create_directories(root / "data" / "intrface" / "carimage");
    ASSERT_EQ(::mkfifo((root / "data" / "opponent.txt").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((root / "fifo.c2c").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((root / "data.twt").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", root / "zero.c2c");
    std::filesystem::create_symlink("/dev/zero", root / "data/intrface/carimage/zeroCI.TWT");
    ASSERT_EQ(::mkfifo((root / "data/intrface/carimage/fifoCI.TWT").c_str(), 0644), 0);
    game.Write("car.c2c", testing::CarText("Falcon"));

    RosterGame lists(game.Folder());
    {
        FifoWatchdog watchdog(root / "data" / "opponent.txt", 20);
        lists.roster.LoadAvailable();  // only the one real package
        EXPECT_EQ(testing::Cars(lists.roster.Available()), Strings{"Falcon"});
        EXPECT_THROW(lists.roster.LoadInstalled(), FileError);
        EXPECT_THROW(PrepareGameData(game.Folder()), FileError);  // no roster to back up
        EXPECT_FALSE(watchdog.Fired()) << "opening a FIFO blocked";
    }
    CPreviewTable previews(game.Folder());
    EXPECT_EQ(previews.GetPreviewIndex("zero"), -1);
    EXPECT_EQ(previews.GetPreviewIndex("fifo"), -1);

    // A roster that is a link to an endless device is refused as well, not read for ever.
    std::filesystem::remove(root / "data" / "opponent.txt");
    std::filesystem::create_symlink("/dev/zero", root / "data" / "opponent.txt");
    EXPECT_THROW(lists.roster.LoadInstalled(), FileError);
    EXPECT_THROW(PrepareGameData(game.Folder()), FileError);
    EXPECT_EQ(game.Escaped(), Strings{});
}

}  // namespace
}  // namespace gh
