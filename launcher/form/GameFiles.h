#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "fileio/GameFolder.h"

namespace launcher {

// The file a game path (".\data\SOUND\Done.wav", "Gorvath.exe") names in the game folder, found
// ignoring letter case as on Windows, where the game folder comes from; none when no file there
// can be opened (a folder of that name is none either).
std::optional<std::filesystem::path> FindGameFile(const gh::GameFolder& folder,
                                                  std::string_view gamePath);

}  // namespace launcher
