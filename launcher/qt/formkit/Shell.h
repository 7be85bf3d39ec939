#pragma once

#include "form/ProgramStart.h"

namespace formkit {

// Starts a program found in the game folder, in its working folder with its parameter text,
// without waiting, as the Windows shell's "open" verb does for the launcher. Native programs
// (ELF, or scripts with "#!") start directly; Windows programs start through wine when it is
// installed. Returns whether a process was started.
bool StartProgram(const launcher::ProgramStart& start);

}  // namespace formkit
