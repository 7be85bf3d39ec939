#pragma once

#include <string_view>

#include "fileio/GameFolder.h"

namespace gh {

// Removes the file of a game path without waiting for the disk to hold the removal: only for a
// file whose coming back after a crash does no harm. Throws FileError naming it.
void RemoveLazily(const GameFolder& folder, std::string_view gamePath);

}  // namespace gh
