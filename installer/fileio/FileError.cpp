/*
 * Turns a failed operation into one exception with a cause and a readable message. FromSystem
 * derives the cause from the system's code through CauseFromSystemError, then hands both to the
 * constructor, which picks the reason text and builds the message once. DescribeCause supplies
 * that text when there is no system code, or when the file is in use.
 */
#include "fileio/FileError.h"

#include <cerrno>
#include <cstring>

#include "fileio/CodePage.h"
#include "fileio/SystemCalls.h"

namespace gh {

FileError::FileError(FileCause cause, int systemError, std::string fileName,
                     std::string_view action, std::string reason)
    : cause_(cause), systemError_(systemError), fileName_(std::move(fileName)) {
    if (reason.empty()) {
        // The system's words for a held file speak of running programs or of nothing at all.
        reason = systemError != 0 && cause != FileCause::InUse ? std::strerror(systemError)
                                                               : DescribeCause(cause);
    }
    // The parameter fileName was moved from in the initializer list, so only fileName_ holds the
    // name by now. Action "write" on "a.txt" with cause DiskFull and code 0 gives "cannot write
    // a.txt: disk full".
    message_ = "cannot ";
    message_.append(action);
    message_ += ' ';
    // Names are the game's windows-1252 bytes; messages are read on a UTF-8 terminal or window.
    message_ += Windows1252ToUtf8(fileName_);
    message_ += ": ";
    message_ += reason;
}

FileError FileError::FromSystem(int systemError, std::string fileName, std::string_view action) {
    return FileError(CauseFromSystemError(systemError), systemError, std::move(fileName), action);
}

FileError FileError::EndOfFile() {
    // The reason is spelled out because cause None with code 0 would otherwise read "no error".
    return FileError(FileCause::None, 0, "EOF", "read", "end of file");
}

// EndOfFile, Damaged and Refused never come from a system code; an error with one of them has to
// be built with the constructor.
FileCause CauseFromSystemError(int systemError) {
    switch (systemError) {
        case ENOENT:
            return FileCause::NotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
        case EISDIR:
            return FileCause::BadPath;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileCause::AccessDenied;
        case EMFILE:
        case ENFILE:
            return FileCause::TooManyOpenFiles;
        case ENOSPC:
#ifdef EDQUOT
        // Not every system defines this code. A used-up quota is reported like a full disk, as is
        // a file beyond the size limit below.
        case EDQUOT:
#endif
        case EFBIG:
            return FileCause::DiskFull;
        case EIO:
            return FileCause::HardIO;
        case sys::kInUse:
            return FileCause::InUse;
        // A code without a case of its own still keeps its number and system text in the
        // FileError; only the cause is general.
        default:
            return FileCause::Generic;
    }
}

const char* DescribeCause(FileCause cause) {
    switch (cause) {
        case FileCause::None:
            return "no error";
        case FileCause::Generic:
            return "unspecified error";
        case FileCause::NotFound:
            return "No such file or directory";
        case FileCause::BadPath:
            return "invalid path";
        case FileCause::AccessDenied:
            return "access denied";
        case FileCause::TooManyOpenFiles:
            return "too many open files";
        case FileCause::DiskFull:
            return "disk full";
        case FileCause::HardIO:
            return "input/output error";
        case FileCause::EndOfFile:
            return "unexpected end of file";
        case FileCause::Damaged:
            return "file is damaged";
        case FileCause::Refused:
            return "refused";
        case FileCause::InUse:
            return "the file is in use by another program; close that program and try again";
    }
    // The switch has no default, so a compiler can warn about a cause added without a text. Only a
    // value outside the enumeration gets here.
    return "unknown error";
}

}  // namespace gh
