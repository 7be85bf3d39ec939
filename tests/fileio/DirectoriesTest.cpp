/*
 * Checks how missing folders are created: one level at a time from the top, each synced into its
 * parent before the next is made. The fault layer records the operations for the first test and
 * makes a chosen one fail for the second, where the FileError must carry the system's code and the
 * requested path.
 */
#include "fileio/Directories.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fileio/FileError.h"
#include "support/FaultInjection.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

using faults::Op;
namespace fs = std::filesystem;

// Through the system-call layer, so the fault sweeps see folders made as they see every write.
TEST(Directories, EachMissingFolderIsMadeAndSyncedIntoItsParent) {
    testing::TempFolder folder;
    const fs::path root = folder.Path();
    faults::StartRecording();
    // The empty last part leaves a trailing separator, which must not add an operation to the
    // record.
    MakeDirectories(root / "out" / "deeper" / "", "out/deeper/");
    MakeDirectories(root / "out", "out");  // there already
    faults::StopRecording();

    std::vector<std::pair<Op, fs::path>> done;
    for (const faults::Operation& operation : faults::Recorded()) {
        done.emplace_back(operation.op, operation.path);
    }
    // The second call adds nothing, as its folder exists.
    EXPECT_EQ(done, (std::vector<std::pair<Op, fs::path>>{{Op::MakeDirectory, root / "out"},
                                                          {Op::SyncDirectory, root},
                                                          {Op::MakeDirectory, root / "out/deeper"},
                                                          {Op::SyncDirectory, root / "out"}}));
    EXPECT_TRUE(fs::is_directory(root / "out/deeper"));
}

TEST(Directories, AFolderThatCannotBeMadeIsAFileErrorNamingIt) {
    struct Case {
        const char* what;
        // Counted from 1 along the path: for "new/sub", operation 1 makes "new" and operation 2
        // syncs its parent.
        long failing;  // the file operation that fails, 0 for none
        int error;
        const char* path;
    };
    const Case cases[] = {
        {"a file in the way", 0, ENOTDIR, "file/sub"},
        {"refused", 1, EACCES, "new/sub"},
        {"the parent's sync fails", 2, EIO, "new/sub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempFolder folder;
        folder.Write("file", "");
        // With nothing armed, the error comes from the system itself, because "file" is no
        // directory.
        if (c.failing != 0) {
            faults::Arm(c.failing, c.error);
        }
        try {
            MakeDirectories(folder.Path() / c.path, c.path);
            ADD_FAILURE() << "made " << c.path;
        } catch (const FileError& error) {
            EXPECT_EQ(error.SystemError(), c.error);
            // A position of 0 means the message starts with this text, so it names the whole path
            // asked for, even if "new" was what failed.
            EXPECT_EQ(error.Message().rfind(std::string("cannot create directory ") + c.path, 0),
                      0u)
                << error.Message();
        }
        faults::Disarm();
        EXPECT_FALSE(fs::exists(folder.Path() / c.path));
    }
}

}  // namespace
}  // namespace gh
