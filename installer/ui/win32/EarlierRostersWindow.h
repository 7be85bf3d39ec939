#pragma once

#include <windows.h>

#include "ui/EarlierRostersForm.h"

namespace gh::win32 {

// Runs the kept rosters' window (template 103, built in memory) modally over `form`: its list
// box and buttons report to the form, which says when the window closes.
void RunEarlierRostersWindow(HWND owner, EarlierRostersForm& form);

}  // namespace gh::win32
