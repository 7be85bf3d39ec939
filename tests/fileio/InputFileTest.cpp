/*
 * Checks that reading through a buffer cannot be told from reading the bytes directly: position,
 * seeks, mixed read sizes and the end of the data. The parameterized tests build their input with
 * Make and compare it with generated bytes, once from disk and once from memory. The plain tests
 * need a real file, since they are about a file that grows and one that is missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "fileio/FileError.h"
#include "fileio/InputFile.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

// The i / 251 term keeps the bytes from repeating every 256: byte 0 is 0, but byte 256 is (1792 +
// 1) & 0xFF = 1. A read that lands 256 bytes off therefore shows.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

// The same checks over a real file (larger than the read buffer) and over bytes in memory.
class InputFileTest : public ::testing::TestWithParam<bool> {
  protected:
    InputFile Make(const std::string& bytes) {
        if (GetParam()) {
            return InputFile::FromBytes(bytes, "mem");
        }
        folder_.Write("f.bin", bytes);
        return InputFile(folder_.Path() / "f.bin", "f.bin");
    }
    testing::TempFolder folder_;
};

TEST_P(InputFileTest, TellIsTheLogicalPositionAcrossBufferRefills) {
    const std::string bytes = Pattern(200'000);
    InputFile file = Make(bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ASSERT_EQ(file.Tell(), i);
        ASSERT_EQ(file.ReadByte(), static_cast<unsigned char>(bytes[i])) << i;
    }
    // The end is -1, outside the byte range 0 to 255, and asking for a byte there does not move
    // the position.
    EXPECT_EQ(file.ReadByte(), -1);
    EXPECT_EQ(file.Tell(), bytes.size());
    EXPECT_EQ(file.Size(), bytes.size());
}

TEST_P(InputFileTest, SeekBackAndFarThenReadAgain) {
    const std::string bytes = Pattern(300'000);
    InputFile file = Make(bytes);
    // After byte 70'000 is read the position is 70'001, so the next seek goes back only two bytes;
    // the later ones jump far both ways and touch the last and first byte.
    for (std::uint64_t at : {70'000ULL, 69'999ULL, 5ULL, 250'000ULL, 299'999ULL, 0ULL}) {
        file.Seek(at);
        EXPECT_EQ(file.Tell(), at);
        EXPECT_EQ(file.ReadByte(), static_cast<unsigned char>(bytes[at])) << at;
    }
}

TEST_P(InputFileTest, LargeAndSmallReadsGiveTheBytesInOrder) {
    const std::string bytes = Pattern(1'000'003);
    InputFile file = Make(bytes);
    // Ten bytes of spare room make the last Read ask for more than is left, so its count must stop
    // at the real end.
    std::string got(bytes.size() + 10, '?');
    std::size_t n = file.Read(got.data(), 3);
    n += file.Read(got.data() + n, 500'000);
    ASSERT_EQ(file.ReadByte(), static_cast<unsigned char>(bytes[n]));
    ++n;
    // ReadByte took this byte out of the stream without storing it in `got`; fill it in so that
    // the whole strings can be compared.
    got[n - 1] = bytes[n - 1];
    n += file.Read(got.data() + n, got.size() - n);
    EXPECT_EQ(n, bytes.size());
    got.resize(n);
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(file.Tell(), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, InputFileTest, ::testing::Values(false, true));

// Its size when opened is no end: a file still being filled is read as far as it goes.
TEST(InputFile, AFileThatGrowsAfterOpeningIsReadToItsNewEnd) {
    testing::TempFolder folder;
    folder.Write("f.bin", "0123456789");
    InputFile file(folder.Path() / "f.bin", "f.bin", 4);
    folder.Write("f.bin", "0123456789abcdefghij");
    std::string all;
    // `byte` is an int so that -1 stays apart from a data byte of 0xFF.
    for (int byte; (byte = file.ReadByte()) >= 0;) {
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(all, "0123456789abcdefghij");
}

TEST(InputFile, MissingFileIsAFileErrorNamingIt) {
    testing::TempFolder folder;
    try {
        // The second argument is the name the error carries, not the path on disk.
        InputFile(folder.Path() / "nope.txt", "data\\nope.txt");
        FAIL() << "opened a missing file";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Cause(), FileCause::NotFound);
        EXPECT_EQ(error.FileName(), "data\\nope.txt");
    }
}

}  // namespace
}  // namespace gh
