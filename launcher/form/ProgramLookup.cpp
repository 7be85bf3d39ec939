/*
 * Finds a program the form names and gathers what its start needs: path, parameters, working
 * folder and whether it is a Windows program. The file's first two bytes decide that last point,
 * not its name. The prefix and the Wine are left empty for the caller to fill.
 */
#include "form/ProgramLookup.h"

#include <string>

#include "fileio/CaseFold.h"
#include "fileio/FileError.h"
#include "fileio/InputFile.h"
#include "form/GameFiles.h"

namespace launcher {

namespace {

constexpr std::string_view kExe = ".exe";

std::optional<std::filesystem::path> FindProgramFile(const gh::GameFolder& folder,
                                                     std::string_view file, ProgramNaming naming) {
    if (std::optional<std::filesystem::path> found = FindGameFile(folder, file)) {
        return found;
    }
    // Reached only when the full name is not found, so a real Gearhoard.exe wins over Gearhoard.
    // The ending's 4 characters are cut from the 13, leaving "Gearhoard".
    if (naming == ProgramNaming::ExeOptional && gh::EndsWithIgnoringCase(file, kExe)) {
        return FindGameFile(folder, file.substr(0, file.size() - kExe.size()));
    }
    return std::nullopt;
}

bool IsWindowsProgram(const std::filesystem::path& program, std::string_view file) {
    // One that cannot be read is left to fail where it is started.
    try {
        std::optional<gh::InputFile> input =
            gh::InputFile::OpenIfPossible(program, std::string(file));
        return input && input->Peek(2) == "MZ";
    } catch (const gh::FileError&) {
        return false;
    }
}

}  // namespace

std::optional<ProgramStart> FindProgram(const gh::GameFolder& folder, std::string_view file,
                                        std::string_view parameters, ProgramNaming naming) {
    std::optional<std::filesystem::path> program = FindProgramFile(folder, file, naming);
    if (!program) {
        return std::nullopt;
    }
    // Worked out before the path is moved from below, since the test still has to open the file.
    const bool windowsProgram = IsWindowsProgram(*program, file);
    return ProgramStart{
        std::move(*program), std::string(parameters), folder.Root(), windowsProgram, {}, {}};
}

}  // namespace launcher
