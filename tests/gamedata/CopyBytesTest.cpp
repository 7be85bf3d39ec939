#include "gamedata/CopyBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace gh {
namespace {

// A file that shrinks while it is copied ends the copy where it now ends: no endless wait for
// bytes that will never come. (A copy that loops here never returns; CTest's time limit fails it.)
TEST(CopyBytes, ASourceShorterThanAskedEndsTheCopy) {
    testing::TempFolder folder;
    folder.Write("source", std::string(3 * 1024 * 1024, 's'));
    InputFile in(folder.Path() / "source", "source");
    const std::uint64_t asked = in.Size();
    std::filesystem::resize_file(folder.Path() / "source", 1024 * 1024 + 7);
    {
        AtomicOutputFile out(folder.Path() / "copy", "copy");
        EXPECT_EQ(CopyBytes(in, asked, out), 1024u * 1024u + 7u);
        out.Commit();
    }
    EXPECT_EQ(folder.Read("copy"), std::string(1024 * 1024 + 7, 's'));

    InputFile empty = InputFile::FromBytes("", "empty");
    AtomicOutputFile out(folder.Path() / "none", "none");
    EXPECT_EQ(CopyBytes(empty, 10, out), 0u);
}

}  // namespace
}  // namespace gh
