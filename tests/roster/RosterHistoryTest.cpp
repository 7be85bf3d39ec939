#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "roster/RosterHistory.h"
#include "support/FaultInjection.h"
#include "support/RosterTestSupport.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using testing::Game;
using testing::RosterOf;

std::int64_t RealNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Puts the file layer's clock at `at` (nanoseconds since the epoch) for the test's lifetime.
struct ClockAt {
    // An offset, not a frozen clock: time goes on running from `at`.
    explicit ClockAt(std::int64_t at) { faults::SetClockOffset(at - RealNow()); }
    // Back to the real clock, not to an earlier offset, so two of these must not be nested.
    ~ClockAt() { faults::SetClockOffset(0); }
};

constexpr std::int64_t kSecond = 1000000000;

Strings Ids(const std::vector<KeptRoster>& kept) {
    Strings ids;
    for (const KeptRoster& roster : kept) {
        ids.push_back(roster.id);
    }
    return ids;
}

std::string HistoryFile(const std::string& id) {
    return "data/history/opponent-" + id + ".txt";
}

TEST(RosterHistory, AKeptRosterIsNamedByTheUtcSecondItWasReplacedIn) {
    struct Case {
        std::int64_t secondsSinceEpoch;
        const char* id;
    };
    const Case cases[] = {
        {1898553598, "20300228-235958"},  // the end of a February
        {1835438400, "20280229-120000"},  // a leap day
        {946684800, "20000101-000000"},
    };
    for (const Case& c : cases) {
        Game game;
        game.WriteRoster({"Falcon"});
        const ClockAt clock(c.secondsSinceEpoch * kSecond + kSecond / 4);
        const std::optional<KeptRoster> kept = RosterHistory(game.folder).Keep();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->id, c.id);
        const std::vector<KeptRoster> listed = RosterHistory(game.folder).List();
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].id, c.id);
        EXPECT_EQ(listed[0].gamePath, std::string("data\\history\\opponent-") + c.id + ".txt");
        EXPECT_EQ(listed[0].replacedAt, c.secondsSinceEpoch * kSecond);
    }
}

TEST(RosterHistory, MoreInOneSecondOrAfterTheClockWentBackCountOnAndStayNewest) {
    Game game;
    game.WriteRoster({"Falcon"});
    RosterHistory history(game.folder);
    std::string first;
    {
        // Lives only in this block; the Keep calls after it see the real time again.
        const ClockAt tomorrow(RealNow() + 86400 * kSecond);
        first = history.Keep()->id;
    }
    // The clock is a day behind the newest kept roster now: these are newer all the same.
    Strings ids;
    for (int i = 0; i < 10; ++i) {
        ids.push_back(history.Keep()->id);
    }
    // Keep takes the newest kept name and counts on from it when the clock is not past it, so ten
    // more rosters get "-2" to "-11". Named by the real time, they would sort as older than the
    // first.
    EXPECT_EQ(ids.front(), first + "-2");
    EXPECT_EQ(ids.back(), first + "-11");
    EXPECT_EQ(history.Find(first + "-10")->id, first + "-10");
    EXPECT_FALSE(history.Find(first + "-12"));
    Strings newestFirst(ids.rbegin(), ids.rend());
    newestFirst.push_back(first);
    EXPECT_EQ(Ids(history.List()), newestFirst);
}

TEST(RosterHistory, NothingIsKeptWithoutARoster) {
    Game game;
    // Gives the game a data folder, so that a history folder made for nothing would be noticed.
    game.temp.Write("data/readme.txt", "x");
    RosterHistory history(game.folder);
    EXPECT_FALSE(history.Keep());
    EXPECT_TRUE(history.List().empty());
    EXPECT_FALSE(game.temp.Exists("data/history"));
}

TEST(RosterHistory, RotationKeepsTheNewestAndLeavesOtherFilesAlone) {
    Game game;
    game.WriteRoster({"Falcon"});
    Strings all;
    for (int i = 0; i < 32; ++i) {
        // Two dozen in one second: "-10" must count as newer than "-9".
        const std::string id =
            i < 8 ? "20200101-00000" + std::to_string(i)
                  : "20200101-000009" + (i == 8 ? "" : "-" + std::to_string(i - 7));
        game.temp.Write(HistoryFile(id), "kept " + id);
        all.insert(all.begin(), id);
    }
    game.temp.Write("data/history/notes.txt", "mine");
    game.temp.Write("data/history/opponent-yesterday.txt", "mine too");
    RosterHistory history(game.folder);
    EXPECT_EQ(Ids(history.List()), all);

    history.Rotate();
    // Thirty, as the README promises: the constant itself could change unseen.
    const Strings newest(all.begin(), all.begin() + 30);
    EXPECT_EQ(Ids(history.List()), newest);
    EXPECT_FALSE(game.temp.Exists(HistoryFile("20200101-000000")));
    EXPECT_FALSE(game.temp.Exists(HistoryFile("20200101-000001")));
    EXPECT_EQ(game.temp.Read("data/history/notes.txt"), "mine");
    EXPECT_EQ(game.temp.Read("data/history/opponent-yesterday.txt"), "mine too");
}

TEST(RosterHistory, ASaveKeepsExactlyTheRosterItReplacesAndNoCopiesOfTheSame) {
    Game game;
    // Not as the installer writes it: the very bytes must be kept, not the entries.
    const std::string original = "  7\r\n" + RosterOf({"Falcon", "Viper"}).substr(1) + "\n\n";
    game.temp.Write("data/opponent.txt", original);
    game.WritePackage("MAMBA.c2c", "Mamba");
    game.Load();

    game.roster.Install(0);
    game.roster.Save();
    std::vector<KeptRoster> kept = RosterHistory(game.folder).List();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(game.temp.Read(HistoryFile(kept[0].id)), original);
    const std::string saved = game.temp.Read("data/opponent.txt");
    EXPECT_EQ(saved, RosterOf({"Falcon", "Viper", "Mamba"}));

    // Saved again unchanged: nothing new to keep.
    game.roster.Save();
    EXPECT_EQ(RosterHistory(game.folder).List().size(), 1u);

    game.roster.MoveUp(2);
    game.roster.Save(CRoster::WhenChanged::Replace);
    kept = RosterHistory(game.folder).List();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(game.temp.Read(HistoryFile(kept[0].id)), saved);
    EXPECT_EQ(game.temp.Read(HistoryFile(kept[1].id)), original);
    // Each kept roster is its own file, whatever becomes of the roster after it.
    game.temp.Write("data/opponent.txt", "changed in place");
    EXPECT_EQ(game.temp.Read(HistoryFile(kept[0].id)), saved);
}

TEST(RosterHistory, ASaveWithoutARosterOnTheDiskOrAskedToSkipKeepsNothing) {
    Game game;
    game.WriteRoster({"Falcon"});
    game.Load();
    game.roster.TakeInstalled(0);
    // The file is replaced as usual; only the copy into the history is left out.
    game.roster.Save(CRoster::WhenChanged::Refuse, CRoster::History::Skip);
    EXPECT_FALSE(game.temp.Exists("data/history"));

    std::filesystem::remove(game.temp.Path() / "data/opponent.txt");
    // The deleted file counts as a change on disk, so a plain save would be refused. Replace lets
    // it through, and there is nothing to keep.
    game.roster.Save(CRoster::WhenChanged::Replace);
    EXPECT_EQ(game.temp.Read("data/opponent.txt"), RosterOf({}));
    EXPECT_TRUE(RosterHistory(game.folder).List().empty());
}

TEST(RosterHistory, ARefusedSaveKeepsNothing) {
    Game game;
    game.WriteRoster({"Falcon", "Viper"});
    game.Load();
    game.roster.MoveUp(1);
    game.WriteRoster({"Falcon", "Viper", "Mamba"});  // another program's change
    EXPECT_THROW(game.roster.Save(), FileError);
    EXPECT_TRUE(RosterHistory(game.folder).List().empty());
    // The refusal comes before anything lasting is done: neither a history folder nor a temporary
    // file remains.
    EXPECT_EQ(game.temp.Files(), Strings{"data/opponent.txt"});
}

TEST(RosterHistory, SavesKeepTheNewestThirtyRosters) {
    Game game;
    game.WriteRoster({});
    game.WritePackage("FALCON.c2c", "Falcon");
    game.Load();
    Strings rosters;  // each roster a save replaced, oldest first
    for (int i = 0; i < 33; ++i) {
        rosters.push_back(game.temp.Read("data/opponent.txt"));
        game.roster.Install(0);
        game.roster.Save();
    }
    const std::vector<KeptRoster> kept = RosterHistory(game.folder).List();
    ASSERT_EQ(kept.size(), 30u);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(game.temp.Read(HistoryFile(kept[i].id)), rosters[rosters.size() - 1 - i]);
    }
}

// A save told to replace whatever the file holds keeps what another program wrote there, also
// when the lists are as loaded, and syncs those bytes: only our own are known to be on the disk.
TEST(RosterHistory, AReplaceSaveKeepsAndSyncsAnotherProgramsRoster) {
    for (const bool savedBefore : {false, true}) {
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(std::string(savedBefore ? "after a save" : "first save") +
                         (edited ? ", edited" : ", as loaded"));
            Game game;
            game.WriteRoster({"Falcon", "Viper"});
            game.Load();
            if (savedBefore) {
                game.roster.MoveUp(1);
                game.roster.Save();
            }
            game.WriteRoster({"Mamba"});  // another program's change
            const std::string theirs = game.temp.Read("data/opponent.txt");
            if (edited) {
                game.roster.MoveUp(1);
            }
            faults::StartRecording();
            const SavedRoster saved = game.roster.Save(CRoster::WhenChanged::Replace);
            faults::StopRecording();
            ASSERT_TRUE(saved.kept);
            EXPECT_EQ(game.temp.Read(HistoryFile(saved.kept->id)), theirs);
            const std::string keptName = "opponent-" + saved.kept->id + ".txt";
            bool synced = false;
            for (const faults::Operation& op : faults::Recorded()) {
                synced = synced || (op.op == faults::Op::Sync && op.path.filename() == keptName);
            }
            EXPECT_TRUE(synced) << "the other program's bytes were never synced";
        }
    }
}

// Keeping needs no second name from the file system: one that cannot link gets a copy, and a
// name taken already (in another letter case, or by a folder) is passed over.
TEST(RosterHistory, KeepingCopiesWhereLinksFailAndPassesOverTakenNames) {
    for (const int linkError : {0, ENOSYS, EPERM}) {
        SCOPED_TRACE(linkError);
        Game game;
        game.WriteRoster({"Falcon"});
        const ClockAt clock(946684800 * kSecond);
        game.temp.Write("data/history/OPPONENT-20000101-000000.TXT", "not ours");
        std::filesystem::create_directories(game.temp.Path() /
                                            "data/history/opponent-20000101-000000-2.txt");
        RosterHistory history(game.folder);
        if (linkError != 0) {
            // The first link of the keep.
            faults::Arm(1, linkError);
        }
        const std::optional<KeptRoster> kept = history.Keep();
        faults::Disarm();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->id, "20000101-000000-3");
        EXPECT_EQ(game.temp.Read(HistoryFile(kept->id)), RosterOf({"Falcon"}));
        EXPECT_EQ(game.temp.Read("data/history/OPPONENT-20000101-000000.TXT"), "not ours");
    }
}

}  // namespace
}  // namespace gh
