#pragma once

#include "form/LauncherFrontEnd.h"
#include "form/ProgramStart.h"

namespace formkit {

// Starts a program found in the game folder, in its working folder with its parameter text,
// without waiting, as the Windows shell's "open" verb does for the launcher. Native programs
// (ELF, or scripts with "#!") start directly; Windows programs start through the Wine and in the
// prefix the start names, or else through the `wine` on the path.
launcher::StartOutcome StartProgram(const launcher::ProgramStart& start);

}  // namespace formkit
