#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "fileio/GameFolder.h"
#include "form/LauncherFrontEnd.h"
#include "form/ProgramLookup.h"
#include "form/WinePrefix.h"

namespace launcher {

// The launcher form's event handlers, three per label (numbered from 0 for Label1), the same for
// every toolkit: the front end only calls them when its label reports the event.
class LauncherHandlers {
  public:
    // The game folder holds the programs the labels start; the launcher runs in it. Its
    // Windows programs run in the Wine prefix the folder lies in.
    explicit LauncherHandlers(
        LauncherFrontEnd& frontEnd,
        std::filesystem::path gameFolder = std::filesystem::current_path(),
        ProgramNaming naming = kProgramNaming,
        const WineSurroundings& surroundings = WineSurroundings::FromEnvironment());

    void Click(std::size_t label);
    void MouseEnter(std::size_t label);
    void MouseLeave(std::size_t label);

  private:
    LauncherFrontEnd& m_frontEnd;
    gh::GameFolder m_gameFolder;
    ProgramNaming m_naming;
    WineSurroundings m_surroundings;
    std::optional<WineChoice> m_wine;
    bool m_toldWineMissing = false;
};

}  // namespace launcher
