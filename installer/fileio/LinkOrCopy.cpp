#include "fileio/LinkOrCopy.h"

#include <cerrno>
#include <string>

#include "fileio/FileError.h"
#include "fileio/SystemCalls.h"

namespace gh {
namespace {

void Copy(const GameFolder& folder, std::string_view fromGamePath, std::string_view toGamePath) {
    InputFile from = folder.Open(fromGamePath);
    AtomicOutputFile to = folder.Replace(toGamePath);
    char buffer[64 * 1024];
    while (const std::size_t n = from.Read(buffer, sizeof buffer)) {
        to.Write(buffer, n);
    }
    to.Commit();
}

}  // namespace

void LinkOrCopy(const GameFolder& folder, std::string_view fromGamePath,
                std::string_view toGamePath) {
    if (LinkOrCopyLater(folder, fromGamePath, toGamePath)) {
        SyncLinked(folder, toGamePath);
    }
}

bool LinkOrCopyLater(const GameFolder& folder, std::string_view fromGamePath,
                     std::string_view toGamePath) {
    const std::filesystem::path from = folder.Resolve(fromGamePath);
    const std::filesystem::path to = folder.Resolve(toGamePath);
    const std::string name(toGamePath);
    if (sys::Exists(to)) {
        throw FileError::FromSystem(EEXIST, name, "create");
    }
    const int rc = -sys::Link(from, to);
    // A copy keeps the same bytes. A failing or full disk, or a folder we may not write, would
    // fail the copy as well, and is reported as it is.
    if (sys::CannotLinkHere(rc)) {
        Copy(folder, fromGamePath, toGamePath);
        return false;
    }
    if (rc != 0) {
        throw FileError::FromSystem(rc, name, "create");
    }
    return true;
}

void SyncLinked(const GameFolder& folder, std::string_view toGamePath, bool bytesOnDisk) {
    const std::filesystem::path to = folder.Resolve(toGamePath);
    // The bytes may have been written by a program that never synced them; the new name is only
    // on the disk once its folder is synced.
    int rc = bytesOnDisk ? 0 : -sys::SyncFile(to);
    if (rc == 0) {
        rc = -sys::SyncDirectory(to.parent_path());
    }
    if (rc != 0) {
        // Not kept, so not left behind: a caller that failed here must find the history as it was.
        sys::Remove(to);
        throw FileError::FromSystem(rc, std::string(toGamePath), "write");
    }
}

}  // namespace gh
