#pragma once

#include <optional>
#include <string_view>

#include "fileio/GameFolder.h"
#include "form/ProgramStart.h"

namespace launcher {

// How programs are named where the launcher runs: on Windows as the game names them
// ("Gearhoard.exe"); elsewhere our builds carry no extension, so a name ending in ".exe" also
// finds the same name without it.
enum class ProgramNaming { Windows, ExeOptional };

#ifdef _WIN32
inline constexpr ProgramNaming kProgramNaming = ProgramNaming::Windows;
#else
inline constexpr ProgramNaming kProgramNaming = ProgramNaming::ExeOptional;
#endif

// Finds a program the form names ("Gorvath.exe") in the game folder, ignoring letter case, as the
// Windows shell's "open" verb finds it for the launcher: it starts there, with the form's
// parameter text. None when no such program is there.
std::optional<ProgramStart> FindProgram(const gh::GameFolder& folder, std::string_view file,
                                        std::string_view parameters,
                                        ProgramNaming naming = kProgramNaming);

}  // namespace launcher
