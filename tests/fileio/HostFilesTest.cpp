/*
 * Checks the two ways the program looks at other programs' files: one reads a small file whole,
 * the other lists a folder's files by ending, and neither reports an error for what it cannot use.
 */
#include "fileio/HostFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace gh {
namespace {

namespace fs = std::filesystem;

// Other programs' files are hints: too big, missing or a folder in their place reads as nothing.
TEST(HostFiles, ASmallFileIsReadAndAnythingElseIsNothing) {
    testing::TempFolder folder;
    const fs::path root = folder.Path();
    folder.Write("game.yml", "game:\n  prefix: /x\n");
    // One byte over the limit of 100 passed below: the file is refused whole, not cut to its first
    // 100 bytes.
    folder.Write("big.yml", std::string(101, 'x'));
    fs::create_directory(root / "folder.yml");

    EXPECT_EQ(ReadSmallHostFile(root / "game.yml", 100), "game:\n  prefix: /x\n");
    EXPECT_EQ(ReadSmallHostFile(root / "big.yml", 100), std::nullopt);
    EXPECT_EQ(ReadSmallHostFile(root / "missing.yml", 100), std::nullopt);
    EXPECT_EQ(ReadSmallHostFile(root / "folder.yml", 100), std::nullopt);

    std::vector<fs::path> found = HostFilesEnding(root, ".yml");
    // A folder is listed in no promised order, so sort before comparing.
    std::sort(found.begin(), found.end());
    // The listing ignores size, so big.yml is in it, but folder.yml is left out although its name
    // ends the same way.
    EXPECT_EQ(found, (std::vector<fs::path>{root / "big.yml", root / "game.yml"}));
    EXPECT_TRUE(HostFilesEnding(root / "missing", ".yml").empty());
}

}  // namespace
}  // namespace gh
