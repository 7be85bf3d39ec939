#pragma once

#include <windows.h>

#include <cstddef>

#include "ui/DialogHost.h"

namespace gh::win32 {

// Puts `question` to the user in a dialog with one button per answer; returns the index of the
// answer chosen (the cancel answer for Escape or the close box).
std::size_t AskQuestion(HWND owner, const Question& question);

}  // namespace gh::win32
