#include "gamedata/PrepareGameData.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/TwtBuilder.h"
#include "support/FaultInjection.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

using fixtures::TwtBuilder;
using Archive = PrepareReport::Archive;
using Backup = PrepareReport::Backup;

const std::string kRoster = "[ROSTER]\r\nnew roster from the archive\r\n";
const std::string kOldRoster = "[ROSTER]\r\nthe player's roster\r\n";

// Larger than the file layer's buffers, so its bytes go straight through them.
std::string BigMember() {
    std::string bytes(70 * 1024 + 3, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i % 253);
    }
    return bytes;
}

const std::string& MainArchive() {
    static const std::string bytes = TwtBuilder()
                                         .add("opponent.txt", kRoster)
                                         .add("BIG.BIN", BigMember())
                                         .add("CAR.PIX", "tile")
                                         .build();
    return bytes;
}

// Every file with its contents and inode: a file rewritten with the same bytes still shows.
using Snapshot = std::map<std::string, std::pair<std::string, ino_t>>;

Snapshot Take(const testing::TempFolder& folder) {
    Snapshot snapshot;
    for (const std::string& file : folder.Files()) {
        struct stat info {};
        ::stat((folder.Path() / file).string().c_str(), &info);
        snapshot[file] = {folder.Read(file), info.st_ino};
    }
    return snapshot;
}

PrepareReport Prepare(const testing::TempFolder& folder) {
    return PrepareGameData(GameFolder(folder.Path()));
}

TEST(PrepareGameDataTest, FirstRunUnpacksRetiresAndBacksUpThenSecondRunChangesNothing) {
    testing::TempFolder folder;
    folder.Write("data.twt", MainArchive());  // no "data" folder yet

    PrepareReport first = Prepare(folder);
    EXPECT_EQ(first.archive, Archive::Retired);
    EXPECT_EQ(first.filesUnpacked, 3u);
    EXPECT_EQ(first.unpackError, "");
    EXPECT_EQ(first.backup, Backup::Written);
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"data.twat", "data/BIG.BIN", "data/CAR.PIX",
                                                        "data/OPPONENT.OLD", "data/opponent.txt"}));
    EXPECT_EQ(folder.Read("data.twat"), MainArchive());
    EXPECT_EQ(folder.Read("data/opponent.txt"), kRoster);
    EXPECT_EQ(folder.Read("data/OPPONENT.OLD"), kRoster);
    EXPECT_TRUE(folder.Read("data/BIG.BIN") == BigMember());

    const Snapshot before = Take(folder);
    PrepareReport second = Prepare(folder);
    EXPECT_EQ(second.archive, Archive::Absent);
    EXPECT_EQ(second.filesUnpacked, 0u);
    EXPECT_EQ(second.backup, Backup::AlreadyPresent);
    EXPECT_EQ(Take(folder), before);
}

TEST(PrepareGameDataTest, ProgressCountsMembersAndBytesUpToTheWholeArchive) {
    testing::TempFolder folder;
    folder.Write("data.twt", MainArchive());
    std::vector<UnpackProgress> heard;
    // Progress follows the copying: it reaches the whole archive before the members are synced
    // and renamed into place together.
    bool anyInPlace = false;
    PrepareGameData(GameFolder(folder.Path()), [&](const UnpackProgress& progress) {
        heard.push_back(progress);
        anyInPlace = anyInPlace || std::filesystem::exists(folder.Path() / "data" / "opponent.txt");
    });
    EXPECT_FALSE(anyInPlace);

    const std::uint64_t total = kRoster.size() + BigMember().size() + 4;
    ASSERT_EQ(heard.size(), 4u);  // before the first member, then after each
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].members, i);
        EXPECT_EQ(heard[i].memberCount, 3u);
        EXPECT_EQ(heard[i].byteCount, total);
    }
    EXPECT_EQ(heard[0].bytes, 0u);
    EXPECT_EQ(heard[1].bytes, kRoster.size());
    EXPECT_EQ(heard[3].bytes, total);

    heard.clear();
    PrepareGameData(GameFolder(folder.Path()),
                    [&](const UnpackProgress& progress) { heard.push_back(progress); });
    EXPECT_TRUE(heard.empty()) << "nothing left to unpack, nothing to tell";
}

// Unpacked members stay open until one sync of them all: whatever a member needed only while it
// was written must be let go before the next, or a full archive holds 255 write buffers of 64 KiB.
// Measured as the heap in use after each member, which neither timing nor the pages the system
// happens to keep can sway.
TEST(PrepareGameDataTest, MembersWaitingForTheirSyncHoldOnlyTheirOwnBookkeeping) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the heap's figures are glibc's allocator's";
#else
    const auto heapInUse = [] {
        const struct mallinfo2 heap = mallinfo2();
        return heap.uordblks + heap.hblkhd;
    };
    testing::TempFolder folder;
    TwtBuilder builder;
    builder.add("opponent.txt", kRoster);
    for (int i = 1; i < 255; ++i) {
        builder.add("TILE" + std::to_string(i) + ".PIX", std::string(1000, 't'));
    }
    folder.Write("data.twt", builder.build());

    const std::size_t start = heapInUse();
    std::size_t peak = start;
    const PrepareReport report =
        PrepareGameData(GameFolder(folder.Path()),
                        [&](const UnpackProgress&) { peak = std::max(peak, heapInUse()); });
    EXPECT_EQ(report.filesUnpacked, 255u) << report.unpackError;
    // A member's names and handle take a few hundred bytes; 255 write buffers would be 16 MiB.
    EXPECT_LT(peak - start, 4u * 1024 * 1024);
#endif
}

TEST(PrepareGameDataTest, ArchiveIsUnpackedThenRenamedOrDeleted) {
    struct Case {
        const char* what;
        bool archive;
        bool retired;
        Archive expected;
    };
    for (const Case& c : {Case{"no archive", false, false, Archive::Absent},
                          Case{"archive only", true, false, Archive::Retired},
                          Case{"archive and retired archive", true, true, Archive::Deleted},
                          Case{"retired archive only", false, true, Archive::Absent}}) {
        SCOPED_TRACE(c.what);
        testing::TempFolder folder;
        folder.Write("data/opponent.txt", kOldRoster);
        folder.Write("data/opponent.old", kOldRoster);
        if (c.archive) {
            folder.Write("DATA.TWT", MainArchive());  // letter case does not matter
        }
        if (c.retired) {
            folder.Write("data.twat", "kept as it was");
        }

        PrepareReport report = Prepare(folder);
        EXPECT_EQ(report.archive, c.expected);
        EXPECT_EQ(report.filesUnpacked, c.archive ? 3u : 0u);
        EXPECT_FALSE(folder.Exists("DATA.TWT"));
        EXPECT_EQ(folder.Read("data/opponent.txt"), c.archive ? kRoster : kOldRoster);
        EXPECT_EQ(folder.Read("data.twat"), c.retired   ? "kept as it was"
                                            : c.archive ? MainArchive()
                                                        : "");
        EXPECT_EQ(folder.Exists("data.twat"), c.archive || c.retired);
    }
}

TEST(PrepareGameDataTest, BackupIsMadeOnceWhateverItsLetterCase) {
    testing::TempFolder folder;
    folder.Write("data/opponent.txt", kOldRoster);
    folder.Write("data/Opponent.Old", "an earlier backup");
    EXPECT_EQ(Prepare(folder).backup, Backup::AlreadyPresent);
    EXPECT_EQ(folder.Files(), (std::vector<std::string>{"data/Opponent.Old", "data/opponent.txt"}));
    EXPECT_EQ(folder.Read("data/Opponent.Old"), "an earlier backup");

    std::filesystem::remove(folder.Path() / "data/Opponent.Old");
    EXPECT_EQ(Prepare(folder).backup, Backup::Written);
    EXPECT_EQ(folder.Read("data/OPPONENT.OLD"), kOldRoster);
}

TEST(PrepareGameDataTest, MissingRosterIsAnErrorAndWritesNoBackup) {
    testing::TempFolder folder;
    folder.Write("data/other.txt", "");
    try {
        Prepare(folder);
        FAIL() << "backed up a missing roster";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Cause(), FileCause::NotFound);
        EXPECT_EQ(error.FileName(), "data\\opponent.txt");
    }
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"data/other.txt"});
}

TEST(PrepareGameDataTest, DamagedArchiveIsLeftToBeUnpackedAgain) {
    testing::TempFolder folder;
    const std::string damaged =
        TwtBuilder().add("opponent.txt", kRoster).add("..", "x").add("LATER", "y").build();
    folder.Write("data.twt", damaged);

    PrepareReport report = Prepare(folder);
    EXPECT_EQ(report.archive, Archive::Left);
    EXPECT_EQ(report.filesUnpacked, 1u);
    EXPECT_NE(report.unpackError.find("data.twt"), std::string::npos) << report.unpackError;
    EXPECT_EQ(report.backup, Backup::Written);
    EXPECT_EQ(folder.Files(),
              (std::vector<std::string>{"data.twt", "data/OPPONENT.OLD", "data/opponent.txt"}));
    EXPECT_EQ(folder.Read("data.twt"), damaged);
}

// Fails the n-th file operation for every n the run reaches: whatever fails, every file is
// either as it was or whole and new, the archive is retired only once everything is unpacked,
// a backup is whole when present, and the next run finishes the job.
TEST(PrepareGameDataTest, AFailedFileOperationLosesNothing) {
    struct Scenario {
        const char* what;
        bool oldData;     // a "data" folder with the player's roster and an older tile
        bool oldRetired;  // a "data.twat" left from before
    };
    const std::vector<std::string> members = {"data/opponent.txt", "data/BIG.BIN", "data/CAR.PIX"};
    const std::map<std::string, std::string> fresh = {
        {"data/opponent.txt", kRoster}, {"data/BIG.BIN", BigMember()}, {"data/CAR.PIX", "tile"}};
    for (const Scenario& s :
         {Scenario{"first install", false, false}, Scenario{"played before", true, false},
          Scenario{"retired archive present", true, true}}) {
        long n = 1;
        for (;; ++n) {
            SCOPED_TRACE(std::string(s.what) + ", failing operation " + std::to_string(n));
            testing::TempFolder folder;
            folder.Write("data.twt", MainArchive());
            std::map<std::string, std::string> old;
            if (s.oldData) {
                old = {{"data/opponent.txt", kOldRoster}, {"data/CAR.PIX", "old tile"}};
                for (const auto& [file, bytes] : old) {
                    folder.Write(file, bytes);
                }
            }
            if (s.oldRetired) {
                folder.Write("data.twat", "old archive");
            }

            std::optional<PrepareReport> report;
            faults::Arm(n, ENOSPC);
            try {
                report = Prepare(folder);
            } catch (const FileError& error) {
                // Or no roster to back up, when the failure came before it was unpacked.
                EXPECT_TRUE(
                    error.Cause() == FileCause::DiskFull ||
                    (error.Cause() == FileCause::NotFound && !folder.Exists("data/opponent.txt")))
                    << error.Message();
            }
            const long seen = faults::Count();
            faults::Disarm();

            std::vector<std::string> allowed = members;
            allowed.insert(allowed.end(), {"data.twat", "data.twt", "data/OPPONENT.OLD"});
            for (const std::string& file : folder.Files()) {
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), file), allowed.end()) << file;
            }
            for (const std::string& file : members) {
                const std::string bytes = folder.Read(file);
                const bool isOld = old.count(file) ? bytes == old.at(file) : !folder.Exists(file);
                EXPECT_TRUE(isOld || bytes == fresh.at(file)) << file;
            }
            const bool retired = !folder.Exists("data.twt");
            if (retired) {
                for (const std::string& file : members) {
                    EXPECT_TRUE(folder.Read(file) == fresh.at(file)) << file;
                }
                EXPECT_EQ(folder.Read("data.twat"), s.oldRetired ? "old archive" : MainArchive());
            } else {
                EXPECT_EQ(folder.Read("data.twt"), MainArchive());
                if (report) {
                    EXPECT_EQ(report->archive, Archive::Left);
                    EXPECT_NE(report->unpackError, "");
                }
            }
            // A backup is whole once it is there, even when only its folder's sync failed.
            const bool backedUp = folder.Exists("data/OPPONENT.OLD");
            if (report) {
                EXPECT_TRUE(backedUp);
            }
            const std::string backup = folder.Read("data/OPPONENT.OLD");
            if (backedUp) {
                EXPECT_EQ(backup, folder.Read("data/opponent.txt"));
            }

            if (seen < n) {  // nothing failed: the run was complete
                ASSERT_TRUE(report);
                EXPECT_EQ(report->archive, s.oldRetired ? Archive::Deleted : Archive::Retired);
                break;
            }

            PrepareReport next = Prepare(folder);
            EXPECT_FALSE(folder.Exists("data.twt"));
            for (const std::string& file : members) {
                EXPECT_TRUE(folder.Read(file) == fresh.at(file)) << file;
            }
            EXPECT_EQ(folder.Read("data/OPPONENT.OLD"), backedUp ? backup : kRoster);
            EXPECT_EQ(next.backup, backedUp ? Backup::AlreadyPresent : Backup::Written);
        }
        // Directory, three members of create + writes + close + rename, retirement, backup.
        EXPECT_GT(n, 15) << s.what;
    }
}

}  // namespace
}  // namespace gh
