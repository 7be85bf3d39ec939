#pragma once

#include <exception>
#include <string>

namespace gh {

// Why a file operation failed. `None` is also the cause of the line reader's end-of-file error.
enum class FileCause {
    None = 0,
    Generic,
    NotFound,
    BadPath,
    AccessDenied,
    TooManyOpenFiles,
    DiskFull,
    HardIO,
    EndOfFile,
    Damaged,  // the file's contents cannot be what they claim (e.g. an archive directory that lies)
    Refused,  // we decline to do it because it would lose data
    InUse,    // another program holds the file open, and still did after a while of trying again
};

// The one error type for every failing file operation: cause, system error code, the file's
// name as the user knows it (a game path such as "data\opponent.txt") and a readable message.
class FileError : public std::exception {
  public:
    // `action` is a verb ("open", "write", ...); `reason` defaults to the system's text for
    // `systemError`, or to a description of `cause` when there is no system error.
    FileError(FileCause cause, int systemError, std::string fileName, std::string_view action,
              std::string reason = {});

    // An errno-style failure; the cause is derived from the code.
    static FileError FromSystem(int systemError, std::string fileName, std::string_view action);
    // The line reader's end of file: cause None, code 0, name "EOF".
    static FileError EndOfFile();

    FileCause Cause() const { return cause_; }
    int SystemError() const { return systemError_; }
    const std::string& FileName() const { return fileName_; }
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    FileCause cause_;
    int systemError_;
    std::string fileName_;
    std::string message_;
};

FileCause CauseFromSystemError(int systemError);
const char* DescribeCause(FileCause cause);

}  // namespace gh
