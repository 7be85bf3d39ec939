#pragma once

#include <windows.h>

#include "ui/NamedRostersForm.h"

namespace gh::win32 {

// Runs the named rosters' window (template 104, built in memory) modally over `form`: its list
// box, buttons and the list's keys report to the form, which says when the window closes; its
// boxes stand over it.
void RunNamedRostersWindow(HWND owner, NamedRostersForm& form);

}  // namespace gh::win32
