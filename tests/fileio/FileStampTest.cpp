/*
 * Checks the content hash and the file stamps built on it, which tell whether a file still holds
 * the bytes once read or written. A stamp is taken from the disk, along with a read, or from the
 * hash of what was just written, and all three must be comparable.
 */
#include <gtest/gtest.h>

#include <string>

#include "fileio/FileError.h"
#include "fileio/FileStamp.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

// `piece` must not be 0, or the loop would never advance; substr shortens the last piece.
std::uint64_t HashOf(const std::string& bytes, std::size_t piece) {
    ContentHash hash;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        hash.Add(std::string_view(bytes).substr(at, piece));
    }
    return hash.Value();
}

TEST(FileStamp, TheHashDependsOnTheBytesNotOnHowTheyArrive) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) {
        bytes += static_cast<char>(i * 7);
    }
    const std::uint64_t whole = HashOf(bytes, bytes.size());
    // Sizes below, at and above eight make the pieces start at differing offsets within the data.
    for (std::size_t piece : {1u, 3u, 7u, 8u, 9u, 64u}) {
        EXPECT_EQ(HashOf(bytes, piece), whole) << piece;
    }
    // Any byte changed, and a byte more or less, tell.
    for (std::size_t at : {0u, 500u, 995u, 999u}) {
        std::string changed = bytes;
        changed[at] ^= 1;
        EXPECT_NE(HashOf(changed, 8), whole) << at;
    }
    EXPECT_NE(HashOf(bytes + '\0', 8), whole);
    EXPECT_NE(HashOf(bytes.substr(1), 8), whole);
    // A zero byte must count, so the length has to affect the hash.
    EXPECT_NE(HashOf("", 1), HashOf(std::string(1, '\0'), 1));
}

TEST(FileStamp, StampsTellWhatTheFileHolds) {
    testing::TempFolder temp;
    GameFolder folder(temp.Path());
    EXPECT_FALSE(StampFile(folder, "data\\opponent.txt").exists);

    temp.Write("DATA/Opponent.txt", "12\r\n");
    const StampedBytes read = ReadStamped(folder, "data\\opponent.txt");
    EXPECT_EQ(read.bytes, "12\r\n");
    EXPECT_TRUE(read.stamp.exists);
    EXPECT_EQ(read.stamp.size, 4u);
    EXPECT_FALSE(StampFile(folder, "data\\opponent.txt").HoldsOtherBytesThan(read.stamp));

    temp.Write("DATA/Opponent.txt", "13\r\n");
    // Both texts are four bytes long, so the size alone cannot reveal this change.
    EXPECT_TRUE(StampFile(folder, "data\\opponent.txt").HoldsOtherBytesThan(read.stamp));

    ContentHash written;
    written.Add("13\r\n");
    EXPECT_FALSE(StampFile(folder, "data\\opponent.txt")
                     .HoldsOtherBytesThan(StampWritten(folder, "data\\opponent.txt", written)));

    // A name that is there yet cannot be read is no missing file.
    std::filesystem::create_directories(temp.Path() / "data" / "folder.txt");
    // Where case matters, this "data" is a second folder beside "DATA", and the exact spelling is
    // the one looked up.
    EXPECT_THROW(StampFile(folder, "data\\folder.txt"), FileError);
}

}  // namespace
}  // namespace gh
