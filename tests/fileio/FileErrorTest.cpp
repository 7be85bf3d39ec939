/*
 * Checks how a system error code becomes a FileError with a cause, a file name and a readable
 * message, and that the end of a file is reported as a FileError without a cause.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "fileio/FileError.h"

namespace gh {
namespace {

TEST(FileError, MessageNamesActionFileAndSystemReason) {
    FileError error = FileError::FromSystem(ENOENT, "data\\opponent.txt", "open");
    EXPECT_EQ(error.Cause(), FileCause::NotFound);
    EXPECT_EQ(error.SystemError(), ENOENT);
    EXPECT_EQ(error.FileName(), "data\\opponent.txt");
    EXPECT_STREQ(error.what(), "cannot open data\\opponent.txt: No such file or directory");
}

TEST(FileError, EndOfFileIsTheLineReadersNoErrorCause) {
    FileError error = FileError::EndOfFile();
    EXPECT_EQ(error.Cause(), FileCause::None);
    // The number matters as well as the name: as an integer, this cause must read as "no error".
    EXPECT_EQ(static_cast<int>(error.Cause()), 0);
    EXPECT_EQ(error.SystemError(), 0);
    EXPECT_EQ(error.FileName(), "EOF");
}

TEST(FileError, SystemCodesMapToCauses) {
    EXPECT_EQ(FileError::FromSystem(ENOSPC, "x", "write").Cause(), FileCause::DiskFull);
    EXPECT_EQ(FileError::FromSystem(EROFS, "x", "create").Cause(), FileCause::AccessDenied);
    EXPECT_EQ(FileError::FromSystem(EIO, "x", "read").Cause(), FileCause::HardIO);
}

}  // namespace
}  // namespace gh
