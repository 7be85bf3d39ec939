#include "fileio/Directories.h"

#include <cerrno>
#include <vector>

#include "fileio/FileError.h"
#include "fileio/SystemCalls.h"

namespace gh {

int MakeDirectory(const std::filesystem::path& directory) {
    if (sys::IsDirectory(directory)) {
        return 0;
    }
    const int rc = -sys::MakeDirectory(directory);
    if (rc == EEXIST && sys::IsDirectory(directory)) {
        return 0;  // made by someone else in the meantime
    }
    if (rc != 0) {
        return rc;
    }
    return -sys::SyncDirectory(directory.has_parent_path() ? directory.parent_path() : ".");
}

void MakeDirectories(const std::filesystem::path& directory, const std::string& name) {
    // Up to the nearest thing that exists, then down again making each folder: the roots ("/",
    // "C:\", "\\server\share") are never made.
    std::vector<std::filesystem::path> missing;
    std::filesystem::path existing = directory;
    while (!existing.empty() && !sys::Exists(existing)) {
        missing.push_back(existing);
        if (existing == existing.parent_path()) {
            break;
        }
        existing = existing.parent_path();
    }
    if (!existing.empty() && sys::Exists(existing) && !sys::IsDirectory(existing)) {
        throw FileError::FromSystem(missing.empty() ? EEXIST : ENOTDIR, name, "create directory");
    }
    for (auto path = missing.rbegin(); path != missing.rend(); ++path) {
        if (const int rc = MakeDirectory(*path); rc != 0) {
            throw FileError::FromSystem(rc, name, "create directory");
        }
    }
}

}  // namespace gh
