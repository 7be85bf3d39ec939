// Every write path under a fault at each file operation it reaches, for several kinds of
// failure: what was on disk stays or is replaced whole, nothing half-written or temporary is
// left, the lists stay as they were, and the error reaches the caller naming the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fileio/SystemCalls.h"
#include "fixtures/TwtBuilder.h"
#include "gamedata/PrepareGameData.h"
#include "gamedata/TwtArchive.h"
#include "reliability/FaultSweep.h"
#include "reliability/NestedGame.h"
#include "reliability/RosterGame.h"
#include "roster/RestoreRoster.h"
#include "roster/RosterFormat.h"

namespace gh {
namespace {

using testing::NestedGame;
using testing::RosterGame;
using testing::SweepFaults;
using testing::SweepHolds;
using Strings = std::vector<std::string>;

// Every test below repeats its whole sweep for each of these codes, and SweepFaults checks that
// the same code comes back in the FileError.
constexpr int kErrors[] = {EIO, ENOSPC, EACCES};

using Op = faults::Op;
// One durable replacement: written beside, synced, closed, renamed, its folder synced.
const std::vector<Op> kReplace = {Op::Create, Op::Write,  Op::Sync,
                                  Op::Close,  Op::Rename, Op::SyncDirectory};

Strings ManyCars(int count) {
    Strings cars;
    for (int i = 0; i < count; ++i) {
        cars.push_back("Car " + std::to_string(i));
    }
    return cars;
}

// Properties go into the XML report of the running test. A key recorded twice keeps its last
// value, so each test sums its sweeps first and calls this once at the end.
void RecordTotals(long injected, long survived) {
    ::testing::Test::RecordProperty("faults_injected", std::to_string(injected));
    ::testing::Test::RecordProperty("faults_survived", std::to_string(survived));
}

// One game and one set of lists serve all attempts of a sweep, with no preparation in between.
// This works because a failed save must leave the lists as they were, so the next attempt can save
// the same edit again. When the folder's sync fails, the new text is already in place, yet the
// following attempt must still go through every step of kReplace.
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
            lists.roster.Install(0);
            lists.roster.MoveUp(1);
            // Both texts are taken after the edits in memory and before the first save: the one
            // still on disk, and the one the edited lists must produce. Installing the extra car
            // is why the sweep's name counts size + 1 entries, so 3 gives "save of 4 entries".
            const std::string old = game.Read("data/opponent.txt");
            const std::string edited = FormatRoster(lists.roster.Installed());
            const testing::ListsState state = lists.State();
            const Strings files = game.Files();

            const testing::SweepResult result = SweepFaults(
                "save of " + std::to_string(size + 1) + " entries", error, {},
                // The replacement alone; keeping the replaced roster has its own sweep.
                [&] { lists.roster.Save(CRoster::WhenChanged::Refuse, CRoster::History::Skip); },
                [&](const FileError& failure) {
                    // The error must name the roster itself, with a backslash, and not the file
                    // written beside it.
                    EXPECT_EQ(failure.FileName(), "data\\opponent.txt");
                    // Old, or new when only the folder's sync after the rename failed.
                    const std::string now = game.Read("data/opponent.txt");
                    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole
                    // rosters, which matters with 1500 cars.
                    EXPECT_TRUE(now == old || now == edited);
                    // An unchanged listing also shows that no temporary file was left behind.
                    EXPECT_EQ(game.Files(), files);
                    EXPECT_TRUE(lists.State() == state);
                },
                kReplace);
            EXPECT_TRUE(game.Read("data/opponent.txt") == edited);
            EXPECT_EQ(game.Files(), files);
            injected += result.injected;
            survived += result.survived;
        }
    }
    RecordTotals(injected, survived);
}

// Uninstalling a car writes it out as a package and then moves it from the installed list to the
// available one. The sweep checks that order: while the package is not durably written, the car
// must still be installed and the lists unchanged. The game is shared by all attempts of a sweep,
// so the checks also put the folder back as it was.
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
            // Present in all three cases, but its name clashes just with the Viper export. The
            // clash ignores case: "viper.c2c" takes the name "Viper.C2C", so "Viper (2).C2C" is
            // expected. It holds Cobra, which is why that car leads the available list at the end.
            game.Write("viper.c2c", testing::CarText("Cobra"));
            RosterGame lists(game.Folder());
            lists.Load();
            const testing::ListsState state = lists.State();
            const Strings files = game.Files();
            // Assigned when Uninstall returns, so a throwing attempt leaves it alone and the value
            // checked after the sweep comes from the attempt that got through.
            std::string written;

            const testing::SweepResult result = SweepFaults(
                c.what, error, {}, [&] { written = lists.roster.Uninstall(1).package; },
                [&](const FileError& failure) {
                    EXPECT_EQ(failure.FileName(), c.package);
                    EXPECT_TRUE(lists.State() == state);
                    // The same view serves every attempt, so a count of 0 here means that no
                    // failed export so far has shown the available list again.
                    EXPECT_EQ(lists.availableView.ShowCount(), 0);
                    // No package, or (only the folder's sync after the rename failed) a whole
                    // one while the car stays in the roster: never neither.
                    Strings now = game.Files();
                    if (now != files) {
                        EXPECT_TRUE(game.Read(c.package) == text);
                        // With the package taken out, the listing must equal the earlier one
                        // exactly, which rules out a temporary file beside a finished package.
                        now.erase(std::find(now.begin(), now.end(), c.package));
                        EXPECT_EQ(now, files);
                        // The next attempt must find the name free. With the package still there,
                        // the export would take another name and the checks on c.package would
                        // fail.
                        std::filesystem::remove(game.Root() / c.package);
                    }
                },
                kReplace);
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

// Unpacking replaces a group of files, so a fault may leave some members new and others old. The
// callback's list of names marks the border: members before it must hold the archive's bytes,
// those after it must be as they were. This relies on members being reported in archive order,
// each once it is in place.
TEST(FaultSweep, UnpackingLeavesEachMemberOldOrWholeAndNew) {
    std::string big(2 * 1024 * 1024 + 5, '\0');  // written in several blocks
    for (std::size_t i = 0; i < big.size(); ++i) {
        // The first term repeats every 256 bytes, and the second adds one every 4093 bytes to
        // break that repetition. Byte 0 is 0 and byte 4096 is 1, although 4096 is a multiple of
        // 256, so contents shifted by a 4096-byte page would not compare equal.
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
    // Unpacking must reuse the spelling already on disk: the member "opponent.txt" replaces
    // "data/OPPONENT.TXT" and must not appear as a second file. Other members keep their archive
    // names.
    const auto fileOf = [](const std::string& member) {
        return member == "opponent.txt" ? std::string("data/OPPONENT.TXT") : "data/" + member;
    };
    fixtures::TwtBuilder builder;
    for (const auto& [name, bytes] : members) {
        builder.add(name, bytes);
    }
    const std::string archive = builder.build();

    // Every member written, then all synced and renamed, then their folder synced once.
    std::vector<Op> unpackSteps;
    // An empty member is created but gets no write. The five members give 9 steps here, then 10
    // for sync and close, 5 renames and one folder sync, 25 in all with the writes of BIG.BIN
    // counted as one.
    for (const auto& [name, bytes] : members) {
        unpackSteps.push_back(Op::Create);
        if (!bytes.empty()) {
            unpackSteps.push_back(Op::Write);
        }
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        unpackSteps.insert(unpackSteps.end(), {Op::Sync, Op::Close});
    }
    unpackSteps.insert(unpackSteps.end(), members.size(), Op::Rename);
    unpackSteps.push_back(Op::SyncDirectory);

    long injected = 0;
    long survived = 0;
    for (int error : kErrors) {
        std::optional<NestedGame> game;
        Strings written;
        // Dereferences the game when called, not when defined, so the preparation has to run
        // first; SweepFaults does that before each attempt.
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
                // A fault during the renames leaves the first members replaced for good, so each
                // attempt needs a new game with the old files in it. The list of reported names is
                // emptied for the same reason: names from an earlier attempt would move the border
                // between new and old.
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
                // Members reported in place are whole; the rest are as they were. The error names
                // a member not yet in place, or any when only the folder's sync failed.
                const auto named = std::find_if(members.begin(), members.end(), [&](const auto& m) {
                    return failure.FileName() == "data\\" + m.first;
                });
                // Leaves just this lambda when the name matches no member, before the iterator is
                // used for an index. The failure still counts, so the fault is not taken as
                // survived.
                ASSERT_NE(named, members.end()) << failure.FileName();
                if (written.size() < members.size()) {
                    // If the third rename fails, two members have been reported, so the error must
                    // name the member at index 2 or later. Once all five are reported, any
                    // member's name will do.
                    EXPECT_GE(static_cast<std::size_t>(named - members.begin()), written.size());
                }
                for (std::size_t i = 0; i < members.size(); ++i) {
                    const std::string file = fileOf(members[i].first);
                    SCOPED_TRACE(file);
                    if (i < written.size()) {
                        EXPECT_TRUE(game->Read(file) == members[i].second);
                        continue;
                    }
                    const auto old = before.find(file);
                    // BIG.BIN, EMPTY and Tail.pix did not exist before, so they must still be
                    // absent if not reported; the other two must exist with their old bytes.
                    EXPECT_EQ(game->Exists(file), old != before.end());
                    if (old != before.end()) {
                        EXPECT_EQ(game->Read(file), old->second);
                    }
                }
                EXPECT_EQ(testing::TemporaryFiles(game->Files()), Strings{});
            },
            unpackSteps);
        EXPECT_GE(result.injected, 20) << "per member create, writes, close, rename";
        for (const auto& [name, bytes] : members) {
            EXPECT_TRUE(game->Read(fileOf(name)) == bytes) << name;
        }
        // The game is now the one from the attempt that got through, so each member is new. The
        // listing is in byte order, with capitals before small letters, and still includes the
        // archive itself.
        EXPECT_EQ(game->Files(), (Strings{"data/BIG.BIN", "data/EMPTY", "data/OPPONENT.TXT",
                                          "data/Tail.pix", "data/keep.txt", "in.twt"}));
        injected += result.injected;
        survived += result.survived;
    }
    RecordTotals(injected, survived);
}

// PrepareGameData is run on a folder that has a roster and no backup. The roster is just read, so
// it must be unchanged after each fault, and the backup is the one file that may appear.
TEST(FaultSweep, BackupIsWholeOrAbsentAndTheRosterUntouched) {
    // Larger than a copy block, so the backup takes several writes.
    const std::string roster = testing::RosterOf(ManyCars(9000));
    // Stops the test if the roster is no longer over 1 MiB, since the backup might then fit in a
    // single write and the faults between writes would go untried.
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
                EXPECT_TRUE(game.Read("data/opponent.txt") == roster);
                // No backup, or a whole one when only the folder's sync failed.
                if (game.Files() != Strings{"data/opponent.txt"}) {
                    EXPECT_EQ(game.Files(), (Strings{"data/OPPONENT.OLD", "data/opponent.txt"}));
                    EXPECT_TRUE(game.Read("data/OPPONENT.OLD") == roster);
                    // Removes the finished backup so that the next attempt starts without one
                    // again and has to go through all the steps of kReplace.
                    std::filesystem::remove(game.Root() / "data/OPPONENT.OLD");
                }
            },
            kReplace);
        EXPECT_GE(result.injected, 5) << "create, writes, close, rename";
        EXPECT_TRUE(game.Read("data/OPPONENT.OLD") == roster);
        EXPECT_TRUE(game.Read("data/opponent.txt") == roster);
        injected += result.injected;
        survived += result.survived;
    }
    RecordTotals(injected, survived);
}

TEST(FaultSweep, RestoreLeavesEveryFileWholeOldOrNew) {
    const std::string backup = "3\r\n\r\nthe roster as the game came\r\nEND\r\n";
    const std::string edited = "1\r\n\r\nthe roster after a year of edits\r\nEND\r\n";
    const std::string earlier = "the roster kept last time\r\n";
    long injected = 0;
    long survived = 0;
    for (bool keptBefore : {false, true}) {  // a roster kept by an earlier restore
        for (int error : kErrors) {
            Strings files = {"data/OPPONENT.OLD", "data/opponent.txt"};
            if (keptBefore) {
                files.insert(files.begin() + 1, "data/opponent.before-restore.txt");
            }
            // Afresh for every attempt: one that fails only at the last step has restored.
            std::optional<NestedGame> fresh;
            const auto setUp = [&] {
                fresh.reset();
                fresh.emplace();
                fresh->Write("data/opponent.txt", edited);
                fresh->Write("data/OPPONENT.OLD", backup);
                if (keptBefore) {
                    fresh->Write("data/opponent.before-restore.txt", earlier);
                }
            };
            // The slot, then the roster as every save replaces it, keeping what it held.
            std::vector<Op> steps = kReplace;
            steps.insert(steps.end(), {Op::Create, Op::MakeDirectory, Op::SyncDirectory, Op::Link,
                                       Op::Write, Op::Sync, Op::Close, Op::Sync, Op::SyncDirectory,
                                       Op::Rename, Op::SyncDirectory});
            const testing::SweepResult result = SweepFaults(
                keptBefore ? "restore again" : "first restore", error, setUp,
                [&] { RestoreRoster(fresh->Folder()); },
                [&](const FileError&) {
                    const NestedGame& game = *fresh;
                    const std::string roster = game.Read("data/opponent.txt");
                    EXPECT_TRUE(roster == edited || roster == backup);
                    Strings now;
                    for (const std::string& file : game.Files()) {
                        if (file.rfind("data/history/", 0) != 0) {
                            now.push_back(file);
                        } else {
                            EXPECT_EQ(game.Read(file), edited) << file;
                        }
                    }
                    if (now.size() > files.size()) {
                        // The replaced roster is kept whole before the roster changes.
                        EXPECT_EQ(game.Read("data/opponent.before-restore.txt"), edited);
                        now.erase(now.begin() + 1);
                    } else if (keptBefore) {
                        const std::string kept = game.Read("data/opponent.before-restore.txt");
                        EXPECT_TRUE(kept == earlier || kept == edited);
                    }
                    if (roster == backup) {
                        EXPECT_EQ(game.Read("data/opponent.before-restore.txt"), edited);
                    }
                    EXPECT_EQ(now, files) << "no temporary file may stay";
                    EXPECT_EQ(game.Read("data/OPPONENT.OLD"), backup);
                },
                steps);
            EXPECT_GE(result.injected, 12) << "two files, each replaced durably";
            const NestedGame& game = *fresh;
            EXPECT_EQ(game.Read("data/opponent.txt"), backup);
            EXPECT_EQ(game.Read("data/opponent.before-restore.txt"), edited);
            injected += result.injected;
            survived += result.survived;
        }
    }
    RecordTotals(injected, survived);
}

// Another program (a scanner, an indexer, the game) holding any file an edit opens, replaces,
// renames or removes: for a moment, the edit waits and is done as if nothing held it; for good,
// it fails naming the file as in use, and nothing is lost.
TEST(FaultSweep, AHeldFileIsWaitedForOrReportedInUseLosingNothing) {
    const std::string backup = "3\r\n\r\nthe roster as the game came\r\nEND\r\n";
    const std::string edited = "1\r\n\r\nthe roster after a year of edits\r\nEND\r\n";
    std::optional<NestedGame> game;
    // The files but the kept rosters, which are named by the second they were kept in.
    const auto outsideHistory = [&game] {
        Strings files;
        for (const std::string& file : game->Files()) {
            if (file.rfind("data/history/", 0) != 0) {
                files.push_back(file);
            } else {
                EXPECT_FALSE(game->Read(file).empty()) << file;
            }
        }
        return files;
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> edit;
        std::string roster;  // what the roster holds after the edit
    };
    const Case cases[] = {
        {"load, install and save",
         [&] {
             game.emplace();
             game->Write("data/opponent.txt", testing::RosterOf({"Falcon", "Viper"}));
             game->Write("data/OPPONENT.OLD", backup);
             game->Write("extra.c2c", testing::CarText("Extra"));
         },
         [&] {
             RosterGame lists(game->Folder());
             lists.Load();
             lists.roster.Install(0);
             lists.roster.Save();
         },
         {}},
        {"restore",
         [&] {
             game.emplace();
             game->Write("data/opponent.txt", edited);
             game->Write("data/OPPONENT.OLD", backup);
         },
         [&] { RestoreRoster(game->Folder()); }, backup},
    };
    long injected = 0;
    long survived = 0;
    for (Case c : cases) {
        // What the edit leaves when nothing holds a file.
        c.prepare();
        const std::string before = game->Read("data/opponent.txt");
        c.edit();
        if (c.roster.empty()) {
            c.roster = game->Read("data/opponent.txt");
        }
        const Strings filesAfter = outsideHistory();
        ASSERT_NE(c.roster, before);

        for (const long tries : {1L, sys::kMostTries - 1L, long{sys::kMostTries}}) {
            const testing::SweepResult result = SweepHolds(
                c.what, tries, c.prepare, c.edit,
                [&](const FileError& failure) {
                    EXPECT_FALSE(failure.FileName().empty());
                    // The roster as it was, or (only when the file held was one kept after it
                    // took its place) as edited; a kept roster is the one replaced.
                    const std::string roster = game->Read("data/opponent.txt");
                    EXPECT_TRUE(roster == before || roster == c.roster);
                    EXPECT_EQ(testing::TemporaryFiles(game->Files()), Strings{});
                    EXPECT_EQ(game->Read("data/OPPONENT.OLD"), backup);
                    for (const std::string& file : game->Files()) {
                        if (file.rfind("data/history/", 0) == 0) {
                            EXPECT_EQ(game->Read(file), before) << file;
                        }
                    }
                },
                [&] {
                    EXPECT_EQ(game->Read("data/opponent.txt"), c.roster);
                    EXPECT_EQ(outsideHistory(), filesAfter);
                });
            EXPECT_GE(result.injected, 3) << "opened, created, renamed";
            injected += result.injected;
            survived += result.survived;
        }
    }
    RecordTotals(injected, survived);
}

}  // namespace
}  // namespace gh
