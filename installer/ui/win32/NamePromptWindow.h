#pragma once

#include <windows.h>

#include "ui/NamePromptForm.h"

namespace gh::win32 {

// Runs the name prompt (template 105, built in memory) modally over `form`, its caption and
// label from the form; a name the form refuses is told in a box over it.
void RunNamePromptWindow(HWND owner, NamePromptForm& form);

}  // namespace gh::win32
