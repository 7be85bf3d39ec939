// What GameFolder does the same way on every system; resolving game paths and listing folders
// differ and live in GameFolder_posix.cpp and GameFolder_win.cpp.

#include "fileio/GameFolder.h"

#include <cerrno>

#include "fileio/Directories.h"
#include "fileio/FileError.h"
#include "fileio/GamePathParts.h"
#include "fileio/SystemCalls.h"

namespace gh {

// The parts are views into gamePath, so its text must outlive them. "data\.\cars/a.txt" gives
// "data", "cars" and "a.txt"; a ".." is kept as a part.
std::vector<std::string_view> SplitGamePath(std::string_view gamePath) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The index runs one past the last character, so the final part is taken without a separator
    // behind it.
    for (std::size_t i = 0; i <= gamePath.size(); ++i) {
        if (i == gamePath.size() || gamePath[i] == '\\' || gamePath[i] == '/') {
            std::string_view part = gamePath.substr(start, i - start);
            if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = i + 1;
        }
    }
    return parts;
}

void RefuseLeaving(std::string_view gamePath) {
    throw FileError(FileCause::BadPath, 0, std::string(gamePath), "open",
                    "path leaves the game folder");
}

// A path that Resolve refuses, such as one with "..", counts as not there instead of raising an
// error.
bool GameFolder::Exists(std::string_view gamePath) const {
    try {
        return sys::Exists(Resolve(gamePath));
    } catch (const FileError&) {
        return false;
    }
}

bool GameFolder::IsDirectory(std::string_view gamePath) const {
    try {
        return sys::IsDirectory(Resolve(gamePath));
    } catch (const FileError&) {
        return false;
    }
}

AtomicOutputFile GameFolder::Replace(std::string_view gamePath) const {
    return AtomicOutputFile(Resolve(gamePath), std::string(gamePath));
}

AtomicOutputFile GameFolder::ReplaceNew(std::string_view name) const {
    return AtomicOutputFile(ResolveNew(name), std::string(name),
                            AtomicOutputFile::Placement::NewName);
}

// Each change of a folder's entries is on the disk before the next step of an operation.
void GameFolder::Remove(std::string_view gamePath) const {
    const std::filesystem::path path = Resolve(gamePath);
    // The system layer returns errors negated; the minus makes them the positive codes FromSystem
    // expects. An error from the sync below is thrown as a failed delete although the entry is
    // already removed.
    int rc = -sys::Remove(path);
    if (rc == 0) {
        rc = -sys::SyncDirectory(path.parent_path());
    }
    if (rc != 0) {
        throw FileError::FromSystem(rc, std::string(gamePath), "delete");
    }
}

void GameFolder::Rename(std::string_view fromGamePath, std::string_view toGamePath) const {
    const std::filesystem::path from = Resolve(fromGamePath);
    const std::filesystem::path to = Resolve(toGamePath);
    int rc = -sys::Rename(from, to);
    if (rc == 0) {
        rc = -sys::SyncDirectory(to.parent_path());
    }
    if (rc != 0) {
        throw FileError::FromSystem(rc, std::string(fromGamePath), "rename");
    }
}

bool GameFolder::RenameNew(std::string_view fromGamePath, std::string_view toGamePath) const {
    const std::filesystem::path from = Resolve(fromGamePath);
    const std::filesystem::path to = Resolve(toGamePath);
    int rc = -sys::RenameNew(from, to);
    // A taken name is the one failure told by the return value; the others are thrown.
    if (rc == EEXIST) {
        return false;
    }
    if (rc == 0) {
        rc = -sys::SyncDirectory(to.parent_path());
    }
    // Within one folder a single sync covers both names, so "data\a.txt" to "data\b.txt" skips
    // this step.
    if (rc == 0 && from.parent_path() != to.parent_path()) {
        rc = -sys::SyncDirectory(from.parent_path());
    }
    if (rc != 0) {
        throw FileError::FromSystem(rc, std::string(fromGamePath), "rename");
    }
    return true;
}

void GameFolder::MakeDirectories(std::string_view gameDirectory) const {
    std::string sofar;
    for (std::string_view part : SplitGamePath(gameDirectory)) {
        // "data\cars" is made as "data", then "data\cars". Each level is resolved only once its
        // parent exists, so a folder already there in another letter case is reused rather than
        // made twice. An empty path makes nothing.
        sofar = JoinGamePath(sofar, part);
        if (const int rc = MakeDirectory(Resolve(sofar)); rc != 0) {
            throw FileError::FromSystem(rc, sofar, "create directory");
        }
    }
}

std::string JoinGamePath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // An empty directory gives the bare name, with no leading separator. Only a backslash counts
    // as an ending here: "data/" and "a.txt" give "data/\a.txt", whose empty middle part
    // SplitGamePath drops.
    if (!path.empty() && path.back() != '\\') {
        path += '\\';
    }
    path += name;
    return path;
}

}  // namespace gh
