#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fileio/FileError.h"

#include "fileio/GameFolder.h"

namespace gh {

// Where packages the player lets go of are kept, so that moving one back brings its car back.
inline constexpr const char* kRemovedFolder = "data\\removed";

// What letting go of available packages did: the rows taken out of the available list
// (ascending, as they were numbered before), each one's package and where it went, and the error
// that stopped it; what was moved before it stays moved.
struct PackagesRemoved {
    std::vector<std::size_t> rows;
    std::vector<std::string> packages;
    std::vector<std::string> movedTo;
    std::optional<FileError> error;
};

// Moves the package `name` (a file of the game folder itself) into kRemovedFolder, made when
// missing: under its own name, or "NAME (2).C2C", "NAME (3).C2C", ... when that is taken there in
// any letter case. Nothing is deleted or replaced, and the file stays on the same disk: it is a
// rename, both folders synced. Returns the game path it now has. Throws FileError.
std::string MoveToRemoved(const GameFolder& folder, const std::string& name);

}  // namespace gh
