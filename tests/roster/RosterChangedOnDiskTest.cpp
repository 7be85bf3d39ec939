// A roster that another program changed after it was loaded is not saved over unasked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FaultInjection.h"
#include "support/RosterTestSupport.h"

namespace gh {
namespace {

using testing::Game;
using testing::RosterOf;

TEST(RosterChangedOnDisk, AChangeSinceTheLoadRefusesTheSaveUntilReplacingIsAsked) {
    const std::string theirs = RosterOf({"Falcon", "Other"});
    for (const char* change : {"rewritten", "same size", "deleted"}) {
        SCOPED_TRACE(change);
        Game game;
        game.WriteRoster({"Falcon", "Mamba"});
        game.Load();
        game.roster.MoveUp(1);
        EXPECT_FALSE(game.roster.ChangedOnDisk());

        const std::string change_ = change;
        if (change_ == "deleted") {
            std::filesystem::remove(game.temp.Path() / "data/opponent.txt");
        } else {
            game.temp.Write("data/opponent.txt",
                            change_ == "same size" ? RosterOf({"Falcon", "Mambo"}) : theirs);
        }
        const std::string before = game.temp.Read("data/opponent.txt");
        EXPECT_TRUE(game.roster.ChangedOnDisk());
        try {
            game.roster.Save();
            FAIL() << "saved over the other change";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Cause(), FileCause::Refused);
            EXPECT_EQ(error.FileName(), "data\\opponent.txt");
            EXPECT_NE(error.Message().find("changed it since it was loaded"), std::string::npos);
        }
        EXPECT_EQ(game.temp.Read("data/opponent.txt"), before);

        game.roster.Save(CRoster::WhenChanged::Replace);
        EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"Mamba", "Falcon"}));
        // What was saved is what the next save compares with.
        EXPECT_FALSE(game.roster.ChangedOnDisk());
        game.roster.Save();
    }
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        names.push_back(file.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RosterChangedOnDisk, IsLookedAtOnceTheNewRosterIsOnTheDiskJustBeforeItTakesTheName) {
    Game game;
    game.WriteRoster({"Falcon", "Mamba"});
    game.Load();
    game.WriteRoster({"Falcon", "Other"});
    const std::vector<std::string> files = FilesIn(game.temp.Path() / "data");

    faults::StartRecording();
    EXPECT_THROW(game.roster.Save(), FileError);
    faults::StopRecording();
    std::vector<faults::Op> done;
    for (const faults::Operation& operation : faults::Recorded()) {
        done.push_back(operation.op);
    }
    // Written beside, synced, and only then refused: the slow part of the save cannot hide a
    // change made meanwhile. Nothing took the roster's name, and nothing is left beside it.
    using Op = faults::Op;
    EXPECT_EQ(done, (std::vector<Op>{Op::Create, Op::Write, Op::Sync, Op::Close, Op::Remove}));
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"Falcon", "Other"}));
    EXPECT_EQ(FilesIn(game.temp.Path() / "data"), files);
}

TEST(RosterChangedOnDisk, TheSameBytesWrittenAgainAreNoChange) {
    Game game;
    game.WriteRoster({"Falcon"});
    game.Load();
    game.roster.Save();
    game.roster.Save();
    // Another program that saved the same roster lost nothing if it is saved over.
    game.WriteRoster({"Falcon"});
    std::filesystem::last_write_time(
        game.temp.Path() / "data/opponent.txt",
        std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_FALSE(game.roster.ChangedOnDisk());
    game.roster.Save();
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({"Falcon"}));
}

}  // namespace
}  // namespace gh
