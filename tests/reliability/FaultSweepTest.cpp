// Every write path under a fault at each file operation it reaches, for several kinds of
// failure: what was on disk stays or is replaced whole, nothing half-written or temporary is
// left, the lists stay as they were, and the error reaches the caller naming the file.

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FaultSweep.h"
#include "NestedGame.h"
#include "RosterGame.h"
#include "fixtures/TwtBuilder.h"
#include "gamedata/PrepareGameData.h"
#include "gamedata/TwtArchive.h"
#include "roster/RosterFormat.h"

namespace gh {
namespace {

using testing::NestedGame;
using testing::RosterGame;
using testing::SweepFaults;
using Strings = std::vector<std::string>;

constexpr int kErrors[] = {EIO, ENOSPC, EACCES};

Strings ManyCars(int count) {
    Strings cars;
    for (int i = 0; i < count; ++i) {
        cars.push_back("Car " + std::to_string(i));
    }
    return cars;
}

void RecordTotals(long injected, long survived) {
    ::testing::Test::RecordProperty("faults_injected", std::to_string(injected));
    ::testing::Test::RecordProperty("faults_survived", std::to_string(survived));
}

TEST(FaultSweep, SaveKeepsTheOldRosterOrWritesTheNewOneWhole) {
    long injected = 0;
    long survived = 0;
    // The small roster goes through the write buffer, the large one straight to the file.
    for (int size : {3, 1500}) {
        for (int error : kErrors) {
            NestedGame game;
            game.Write("data/opponent.txt", testing::RosterOf(ManyCars(size)));
            game.Write("extra.c2c", testing::CarText("Extra"));
            RosterGame lists(game.Folder());
            lists.Load();
            lists.availableView.SelectRow(0);
            lists.roster.Install();
            lists.installedView.SelectRow(1);
            lists.roster.MoveUp();
            const std::string old = game.Read("data/opponent.txt");
            const std::string edited = FormatRoster(lists.roster.Installed());
            const testing::ListsState state = lists.State();
            const Strings files = game.Files();

            const testing::SweepResult result = SweepFaults(
                "save of " + std::to_string(size + 1) + " entries", error, {},
                [&] { lists.roster.Save(); },
                [&](const FileError& failure) {
                    EXPECT_EQ(failure.FileName(), "data\\opponent.txt");
                    EXPECT_TRUE(game.Read("data/opponent.txt") == old);
                    EXPECT_EQ(game.Files(), files);
                    EXPECT_TRUE(lists.State() == state);
                });
            EXPECT_GE(result.injected, 4) << "create, write, close, rename";
            EXPECT_TRUE(game.Read("data/opponent.txt") == edited);
            EXPECT_EQ(game.Files(), files);
            injected += result.injected;
            survived += result.survived;
        }
    }
    RecordTotals(injected, survived);
}

TEST(FaultSweep, ExportWritesThePackageWholeOrNotAtAll) {
    struct Case {
        const char* what;
        std::string car;
        std::size_t commentBytes;  // a comment line that makes the package this much longer
        std::string package;
    };
    const Case cases[] = {
        {"plain export", "Mamba", 0, "Mamba.C2C"},
        {"export longer than the write buffer", "Mamba", 200 * 1024, "Mamba.C2C"},
        // "viper.c2c" holds another car, so the export takes the next free name.
        {"export beside a package of its name", "Viper", 0, "Viper (2).C2C"},
    };
    long injected = 0;
    long survived = 0;
    for (const Case& c : cases) {
        for (int error : kErrors) {
            NestedGame game;
            fixtures::OpponentEntry entry = testing::CarEntry(c.car);
            if (c.commentBytes > 0) {
                entry.comments.push_back({12, "// " + std::string(c.commentBytes, 'c')});
            }
            const std::string text = fixtures::EntryText(entry);
            game.Write("data/opponent.txt",
                       fixtures::RosterText({testing::CarText("Falcon"), text}));
            game.Write("viper.c2c", testing::CarText("Cobra"));
            RosterGame lists(game.Folder());
            lists.Load();
            lists.installedView.SelectRow(1);
            const testing::ListsState state = lists.State();
            const Strings files = game.Files();
            std::string written;

            const testing::SweepResult result = SweepFaults(
                c.what, error, {}, [&] { written = lists.roster.Uninstall(); },
                [&](const FileError& failure) {
                    EXPECT_EQ(failure.FileName(), c.package);
                    EXPECT_EQ(game.Files(), files);
                    EXPECT_TRUE(lists.State() == state);
                });
            EXPECT_GE(result.injected, 4) << "create, write, close, rename";
            EXPECT_EQ(written, c.package);
            EXPECT_TRUE(game.Read(c.package) == text);
            EXPECT_EQ(testing::Cars(lists.roster.Available()), (Strings{"Cobra", c.car}));
            EXPECT_EQ(testing::Cars(lists.roster.Installed()), Strings{"Falcon"});
            injected += result.injected;
            survived += result.survived;
        }
    }
    RecordTotals(injected, survived);
}

TEST(FaultSweep, UnpackingLeavesEachMemberOldOrWholeAndNew) {
    std::string big(2 * 1024 * 1024 + 5, '\0');  // written in several blocks
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 31 + i / 4093);
    }
    const std::vector<std::pair<std::string, std::string>> members = {
        {"opponent.txt", testing::RosterOf({"Falcon"})},
        {"BIG.BIN", big},
        {"EMPTY", ""},
        {"keep.txt", "new keep"},
        {"Tail.pix", "tail"},
    };
    // What "data" holds before, as native names; the roster is spelled in capitals.
    const std::map<std::string, std::string> before = {{"data/OPPONENT.TXT", "old roster"},
                                                       {"data/keep.txt", "old keep"}};
    const auto fileOf = [](const std::string& member) {
        return member == "opponent.txt" ? std::string("data/OPPONENT.TXT") : "data/" + member;
    };
    fixtures::TwtBuilder builder;
    for (const auto& [name, bytes] : members) {
        builder.add(name, bytes);
    }
    const std::string archive = builder.build();

    long injected = 0;
    long survived = 0;
    for (int error : kErrors) {
        std::optional<NestedGame> game;
        Strings written;
        const auto unpack = [&] {
            TwtArchive reader;
            reader.Open(game->Folder(), "in.twt");
            reader.UnpackAll(game->Folder(), "data", [&](const TwtArchive::Member& member) {
                written.push_back(member.name);
            });
        };
        const testing::SweepResult result = SweepFaults(
            "unpacking of 5 members", error,
            [&] {
                game.reset();
                game.emplace();
                game->Write("in.twt", archive);
                for (const auto& [file, bytes] : before) {
                    game->Write(file, bytes);
                }
                written.clear();
            },
            unpack,
            [&](const FileError& failure) {
                // Members before the failing one are in place, whole; the rest are as they were.
                ASSERT_LT(written.size(), members.size());
                EXPECT_EQ(failure.FileName(), "data\\" + members[written.size()].first);
                for (std::size_t i = 0; i < members.size(); ++i) {
                    const std::string file = fileOf(members[i].first);
                    SCOPED_TRACE(file);
                    if (i < written.size()) {
                        EXPECT_TRUE(game->Read(file) == members[i].second);
                        continue;
                    }
                    const auto old = before.find(file);
                    EXPECT_EQ(game->Exists(file), old != before.end());
                    if (old != before.end()) {
                        EXPECT_EQ(game->Read(file), old->second);
                    }
                }
                EXPECT_EQ(testing::TemporaryFiles(game->Files()), Strings{});
            });
        EXPECT_GE(result.injected, 20) << "per member create, writes, close, rename";
        for (const auto& [name, bytes] : members) {
            EXPECT_TRUE(game->Read(fileOf(name)) == bytes) << name;
        }
        EXPECT_EQ(game->Files(), (Strings{"data/BIG.BIN", "data/EMPTY", "data/OPPONENT.TXT",
                                          "data/Tail.pix", "data/keep.txt", "in.twt"}));
        injected += result.injected;
        survived += result.survived;
    }
    RecordTotals(injected, survived);
}

TEST(FaultSweep, BackupIsWholeOrAbsentAndTheRosterUntouched) {
    // Larger than a copy block, so the backup takes several writes.
    const std::string roster = testing::RosterOf(ManyCars(9000));
    ASSERT_GT(roster.size(), 1024u * 1024u);
    long injected = 0;
    long survived = 0;
    for (int error : kErrors) {
        NestedGame game;
        game.Write("data/opponent.txt", roster);
        const testing::SweepResult result = SweepFaults(
            "roster backup", error, {}, [&] { PrepareGameData(game.Folder()); },
            [&](const FileError& failure) {
                EXPECT_EQ(failure.FileName(), "data\\OPPONENT.OLD");
                EXPECT_EQ(game.Files(), Strings{"data/opponent.txt"});
                EXPECT_TRUE(game.Read("data/opponent.txt") == roster);
            });
        EXPECT_GE(result.injected, 5) << "create, writes, close, rename";
        EXPECT_TRUE(game.Read("data/OPPONENT.OLD") == roster);
        EXPECT_TRUE(game.Read("data/opponent.txt") == roster);
        injected += result.injected;
        survived += result.survived;
    }
    RecordTotals(injected, survived);
}

}  // namespace
}  // namespace gh
