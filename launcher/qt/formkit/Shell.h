#pragma once

#include <QString>

namespace formkit {

// Starts a program of the game folder the way the Windows shell's "OPEN" verb does for the
// launcher: by file name in the working directory, with a parameter text, without waiting.
// The name is looked up ignoring letter case, and a name ending in ".exe" also finds the same
// name without it (our Linux builds carry no extension). Native programs (ELF, or scripts
// with "#!") start directly; Windows programs ("MZ") start through wine when it is installed.
// Returns whether a process was started.
bool ShellOpen(const QString& file, const QString& parameters = {});

}  // namespace formkit
