#include <gtest/gtest.h>

#include "fileio/AtomicOutputFile.h"
#include "fileio/FileError.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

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
        EXPECT_EQ(folder.Read("roster.txt"), "old");
        file.Commit();
    }
    EXPECT_EQ(folder.Read("roster.txt").size(), 100'007u);
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"roster.txt"});
}

TEST(AtomicOutputFile, DroppedWithoutCommitLeavesTargetAndNoTemporary) {
    testing::TempFolder folder;
    folder.Write("roster.txt", "old");
    {
        AtomicOutputFile file(folder.Path() / "roster.txt", "roster.txt");
        WriteBig(file);
    }
    EXPECT_EQ(folder.Read("roster.txt"), "old");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"roster.txt"});
}

TEST(AtomicOutputFile, MissingFolderIsACreateError) {
    testing::TempFolder folder;
    try {
        AtomicOutputFile file(folder.Path() / "nope" / "x.txt", "nope\\x.txt");
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.FileName(), "nope\\x.txt");
        EXPECT_EQ(error.Cause(), FileCause::NotFound);
    }
}

}  // namespace
}  // namespace gh
