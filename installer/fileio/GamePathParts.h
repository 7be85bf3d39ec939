#pragma once

#include <string_view>
#include <vector>

// How a game path is taken apart, shared by each system's GameFolder.
namespace gh {

// The components of a game path; either slash separates them, empty and "." ones drop out.
std::vector<std::string_view> SplitGamePath(std::string_view gamePath);
// Throws FileError (BadPath): the game path climbs out of the game folder.
[[noreturn]] void RefuseLeaving(std::string_view gamePath);

}  // namespace gh
