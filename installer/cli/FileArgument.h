#pragma once

#include <filesystem>
#include <string>

#include "fileio/GameFolder.h"
#include "fileio/InputFile.h"

namespace gh::cli {

// A file named on the command line. A relative path is a game path (found in any letter case,
// backslashes allowed); anything else is taken as it stands.
struct FileArgument {
    std::filesystem::path native;
    std::string name;  // as given, in the game's code page like game paths

    InputFile Open() const { return InputFile(native, name); }
};

FileArgument ResolveFileArgument(const GameFolder& folder, const std::string& argument);

}  // namespace gh::cli
