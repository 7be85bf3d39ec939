// A save that keeps the roster it replaces, under a fault at each file operation: the roster is
// old or new and whole, the replaced one is kept before the new one is in, no kept roster is lost
// but the oldest once there are more than the history keeps, and the error names its file.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "reliability/FaultSweep.h"
#include "reliability/NestedGame.h"
#include "reliability/RosterGame.h"
#include "roster/RosterFormat.h"
#include "roster/RosterHistory.h"

namespace gh {
namespace {

using testing::NestedGame;
using testing::RosterGame;
using testing::SweepFaults;
using Op = faults::Op;
using Strings = std::vector<std::string>;

constexpr const char* kHistory = "data/history/";

// The kept rosters of a game folder: file name -> bytes.
std::map<std::string, std::string> Kept(const NestedGame& game) {
    std::map<std::string, std::string> kept;
    for (const std::string& file : game.Files()) {
        if (file.rfind(kHistory, 0) == 0) {
            kept[file] = game.Read(file);
        }
    }
    return kept;
}

TEST(HistoryFaultSweep, ASaveKeepsTheReplacedRosterBeforeItAndLosesNoKeptOne) {
    struct Case {
        const char* what;
        std::size_t keptBefore;
        std::vector<Op> operations;
    };
    const Case cases[] = {
        // The roster gets its kept name before the new one is synced, and that name is synced
        // after it, so that the system may write both out at once.
        {"first kept roster",
         0,
         {Op::Create, Op::MakeDirectory, Op::SyncDirectory, Op::Link, Op::Write, Op::Sync,
          Op::Close, Op::Sync, Op::SyncDirectory, Op::Rename, Op::SyncDirectory}},
        {"a full history",
         kHistoryKept,
         {Op::Create, Op::Link, Op::Write, Op::Sync, Op::Close, Op::Sync, Op::SyncDirectory,
          Op::Rename, Op::SyncDirectory, Op::Remove}},
    };
    for (const Case& c : cases) {
        for (int error : {EIO, ENOSPC, EACCES}) {
            NestedGame game;
            std::optional<RosterGame> lists;
            std::map<std::string, std::string> keptBefore;
            for (std::size_t i = 0; i < c.keptBefore; ++i) {
                const std::string file = std::string(kHistory) + "opponent-20200101-0000" +
                                         (i < 10 ? "0" : "") + std::to_string(i) + ".txt";
                keptBefore[file] = testing::RosterOf({"Kept " + std::to_string(i)});
            }
            const std::string oldest = keptBefore.empty() ? "" : keptBefore.begin()->first;
            const std::string old = testing::RosterOf({"Falcon", "Mamba"});
            std::string edited;
            testing::ListsState state;
            const auto prepare = [&] {
                std::filesystem::remove_all(game.Root() / "data");
                game.Write("data/opponent.txt", old);
                game.Write("viper.c2c", testing::CarText("Viper"));
                for (const auto& [file, bytes] : keptBefore) {
                    game.Write(file, bytes);
                }
                lists.emplace(game.Folder());
                lists->Load();
                lists->roster.Install(0);
                lists->roster.MoveUp(2);
                edited = FormatRoster(lists->roster.Installed());
                state = lists->State();
            };

            SweepFaults(
                std::string("save keeping the replaced roster, ") + c.what, error, prepare,
                [&] {
                    // What fails once the roster is in comes back, for the front end to tell.
                    if (const std::optional<FileError> afterSaving =
                            lists->roster.Save().afterSaving) {
                        throw *afterSaving;
                    }
                },
                [&](const FileError& failure) {
                    const std::string& name = failure.FileName();
                    EXPECT_TRUE(name == "data\\opponent.txt" || name.rfind("data\\history", 0) == 0)
                        << name;
                    EXPECT_NE(failure.Message().find(name), std::string::npos) << failure.Message();
                    EXPECT_TRUE(lists->State() == state);
                    EXPECT_EQ(testing::TemporaryFiles(game.Files()), Strings{});

                    const std::string now = game.Read("data/opponent.txt");
                    ASSERT_TRUE(now == old || now == edited);
                    const std::map<std::string, std::string> kept = Kept(game);
                    bool oldKept = false;
                    for (const auto& [file, bytes] : kept) {
                        const auto before = keptBefore.find(file);
                        if (before == keptBefore.end()) {
                            EXPECT_EQ(bytes, old) << file << " is no roster that was replaced";
                            oldKept = true;
                        } else {
                            EXPECT_EQ(bytes, before->second) << file;
                        }
                    }
                    // Only the new roster's coming in lets the oldest go.
                    for (const auto& [file, bytes] : keptBefore) {
                        EXPECT_TRUE(kept.count(file) != 0 || (now == edited && file == oldest))
                            << file << " was lost";
                    }
                    if (now == edited) {
                        EXPECT_TRUE(oldKept) << "the new roster is in, the old one not kept";
                    }
                },
                c.operations);
            EXPECT_EQ(game.Read("data/opponent.txt"), edited);
            const std::map<std::string, std::string> kept = Kept(game);
            EXPECT_EQ(kept.size(), std::max<std::size_t>(c.keptBefore, 1));
            EXPECT_EQ(kept.count(oldest), 0u);
        }
    }
}

TEST(HistoryFaultSweep, WhereTheFileSystemCannotLinkTheReplacedRosterIsCopied) {
    for (int error : {EXDEV, EPERM, ENOTSUP, EMLINK, ENOSYS}) {
        NestedGame game;
        const std::string old = testing::RosterOf({"Falcon"});
        game.Write("data/opponent.txt", old);
        RosterGame lists(game.Folder());
        lists.Load();
        lists.roster.TakeInstalled(0);
        // The save's operations: create, the directory and its sync, then the link.
        faults::Arm(4, error);
        faults::StartRecording();
        lists.roster.Save();
        faults::StopRecording();
        faults::Disarm();
        EXPECT_EQ(testing::Describe(testing::RecordedSteps()),
                  "create, mkdir, sync directory, create, write, sync, close, rename, sync "
                  "directory, write, sync, close, rename, sync directory");
        const std::map<std::string, std::string> kept = Kept(game);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept.begin()->second, old);
        EXPECT_EQ(game.Read("data/opponent.txt"), testing::RosterOf({}));
    }
}

}  // namespace
}  // namespace gh
