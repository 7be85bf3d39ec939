#pragma once

#include <filesystem>
#include <string>

namespace gh {

// Directories made durably: a new directory's entry is synced in its parent before anything is
// made in it, so a crash cannot lose a folder whose files are on the disk.

// Makes one directory in an existing parent, unless a directory is there already. Returns 0 or
// the system error.
int MakeDirectory(const std::filesystem::path& directory);

// Makes a directory at a path of this system (one given on a command line, not a game path) and
// any missing parents. `name` is how an error names it. Throws FileError.
void MakeDirectories(const std::filesystem::path& directory, const std::string& name);

}  // namespace gh
