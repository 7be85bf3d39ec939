#pragma once

#include <filesystem>
#include <string>

namespace launcher {

// A program of the game folder, found and ready to be started without waiting.
struct ProgramStart {
    std::filesystem::path program;
    // The parameter text as the form gives it ("-d3d"), in the game's code page.
    std::string parameters;
    std::filesystem::path workingFolder;
    // It begins with "MZ": away from Windows it needs a layer that runs Windows programs.
    bool windowsProgram = false;
    // For a Windows program: the Wine prefix it runs in and the Wine that runs it; empty for the
    // system's choice (the inherited WINEPREFIX, the `wine` on the path).
    std::filesystem::path winePrefix;
    std::filesystem::path wine;

    friend bool operator==(const ProgramStart&, const ProgramStart&) = default;
};

}  // namespace launcher
