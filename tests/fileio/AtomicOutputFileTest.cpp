/*
 * Checks that an output file reaches its target name only when committed, whether alone or in a
 * group. Until then the old contents stay readable, and a dropped or failed file leaves no
 * temporary behind. The group path is write, CloseWritten on each file, then CommitAll, which
 * syncs the data before any rename. Recorded and injected file operations show the order of the
 * syncs and what a failing one does; most tests end by listing the folder, so a stray file would
 * show.
 */
#include <gtest/gtest.h>

#include "fileio/AtomicOutputFile.h"
#include "fileio/FileError.h"
#include "support/FaultInjection.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

// Writes 4 + 100,000 + 3 = 100,007 bytes in small and large pieces, the size the commit test
// expects.
void WriteBig(AtomicOutputFile& file) {
    std::string chunk(100'000, 'n');
    file.Write("new ");
    file.Write(chunk);
    file.Write("end");
}

TEST(AtomicOutputFile, CommitReplacesTheTargetWhole) {
    testing::TempFolder folder;
    folder.Write("roster.txt", "old");
    {
        AtomicOutputFile file(folder.Path() / "roster.txt", "roster.txt");
        WriteBig(file);
        // Everything has been written by now, yet the target must still hold its old contents
        // until Commit.
        EXPECT_EQ(folder.Read("roster.txt"), "old");
        file.Commit();
    }
    EXPECT_EQ(folder.Read("roster.txt").size(), 100'007u);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"roster.txt"});
}

// A name found free is taken only while it still is: what another program put there since stays,
// by itself and among files committed together.
TEST(AtomicOutputFile, ANewNameTakenMeanwhileIsRefusedAndLeftAsItIs) {
    for (const bool together : {false, true}) {
        SCOPED_TRACE(together ? "committed together" : "committed alone");
        testing::TempFolder folder;
        // The name is free when the file is constructed and gets taken only by the write below, so
        // the refusal has to come from the commit.
        AtomicOutputFile file(folder.Path() / "VIPER.C2C", "VIPER.C2C",
                              AtomicOutputFile::Placement::NewName);
        file.Write("ours");
        folder.Write("VIPER.C2C", "theirs");
        try {
            if (together) {
                // CommitAll is given files already closed this way, while a single Commit is
                // called on the open file.
                file.CloseWritten();
                AtomicOutputFile::CommitAll({&file});
            } else {
                file.Commit();
            }
            ADD_FAILURE() << "replaced";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Cause(), FileCause::Refused);
            EXPECT_EQ(error.FileName(), "VIPER.C2C");
            EXPECT_NE(error.Message().find("another program"), std::string::npos);
        }
        EXPECT_EQ(folder.Read("VIPER.C2C"), "theirs");
        // `file` is still alive here, so the failed commit itself must have removed the temporary,
        // not the destructor.
        EXPECT_EQ(folder.Files(), std::vector<std::string>{"VIPER.C2C"});
    }
}

TEST(AtomicOutputFile, ABareRelativeNameIsCommittedInTheCurrentFolder) {
    testing::TempFolder folder;
    // The current folder belongs to the whole process. It is put back after the FileError handler,
    // so later tests and the removal of the temporary folder do not depend on this one.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    try {
        // A bare name has an empty parent path, which has to be taken as the current folder.
        AtomicOutputFile file("picture.png", "picture.png");
        file.Write("new");
        file.Commit();
    } catch (const FileError& error) {
        ADD_FAILURE() << error.what();
    }
    std::filesystem::current_path(before);
    EXPECT_EQ(folder.Read("picture.png"), "new");
}

TEST(AtomicOutputFile, DroppedWithoutCommitLeavesTargetAndNoTemporary) {
    testing::TempFolder folder;
    folder.Write("roster.txt", "old");
    {
        AtomicOutputFile file(folder.Path() / "roster.txt", "roster.txt");
        // The scope ends without a Commit, so the destructor has to discard everything written.
        WriteBig(file);
    }
    EXPECT_EQ(folder.Read("roster.txt"), "old");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"roster.txt"});
}

TEST(AtomicOutputFile, MissingFolderIsACreateError) {
    testing::TempFolder folder;
    try {
        // The constructor itself must throw, before anything is written, and the error carries the
        // name passed as second argument rather than the full path.
        AtomicOutputFile file(folder.Path() / "nope" / "x.txt", "nope\\x.txt");
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.FileName(), "nope\\x.txt");
        EXPECT_EQ(error.Cause(), FileCause::NotFound);
    }
}

// Files closed as they are written are synced together by one sync of their file system; where
// the system has none, each by itself; a failing one leaves every target as it was.
TEST(AtomicOutputFile, FilesClosedAsWrittenAreSyncedTogetherBeforeAnyTakesItsName) {
    using faults::Op;
    // One outcome of the group sync: the error injected into it, 0 for none, the syncs expected in
    // the record, and whether the files get their names.
    struct Case {
        int syncFileSystemError;
        std::vector<Op> syncs;  // between the last close and the first rename
        bool committed;
    } cases[] = {
#ifdef _WIN32
        // No sync of a whole volume there.
        {0, {Op::Sync, Op::Sync, Op::Sync}, true},
#else
        {0, {Op::SyncFileSystem}, true},
#endif
        {ENOSYS, {Op::Sync, Op::Sync, Op::Sync}, true},
        {EIO, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.syncFileSystemError);
        testing::TempFolder folder;
        // Only b.txt exists beforehand, so the group mixes one replacement with two new names.
        folder.Write("b.txt", "old");
        std::vector<std::unique_ptr<AtomicOutputFile>> files;
        // CommitAll takes plain pointers; `files` keeps ownership, and the objects stay in place
        // when that vector grows.
        std::vector<AtomicOutputFile*> all;
        // Recording starts before the files are written, so a sync made by CloseWritten would also
        // appear in the list and break the comparison.
        faults::StartRecording();
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            files.emplace_back(new AtomicOutputFile(folder.Path() / name, name));
            files.back()->Write(std::string("new ") + name);
            files.back()->CloseWritten();
            all.push_back(files.back().get());
        }
        // The next call is the sync of the file system.
        if (c.syncFileSystemError != 0) {
            faults::Arm(1, c.syncFileSystemError);
        }
        try {
            AtomicOutputFile::CommitAll(all);
            EXPECT_TRUE(c.committed);
        } catch (const FileError& error) {
            EXPECT_FALSE(c.committed);
            // One sync covers all three files, and its failure is reported under the first file's
            // name.
            EXPECT_EQ(error.FileName(), "a.txt");
        }
        faults::Disarm();
        std::vector<Op> syncs;
        for (const faults::Operation& op : faults::Recorded()) {
            if (op.op == Op::Sync || op.op == Op::SyncFileSystem) {
                syncs.push_back(op.op);
            }
        }
        faults::StopRecording();
        // The sync that was made to fail is not expected in the list: ENOSYS leaves just the three
        // single syncs, EIO none.
        EXPECT_EQ(syncs, c.syncs);
        // Destroys the files before the folder is listed, so that uncommitted ones have dropped
        // their temporaries.
        files.clear();
        if (c.committed) {
            EXPECT_EQ(folder.Read("b.txt"), "new b.txt");
            EXPECT_EQ(folder.Files(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
        } else {
            EXPECT_EQ(folder.Read("b.txt"), "old");
            EXPECT_EQ(folder.Files(), std::vector<std::string>{"b.txt"});
        }
    }
}

}  // namespace
}  // namespace gh
