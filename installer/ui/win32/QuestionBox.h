#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

#include "fileio/FileError.h"
#include "ui/DialogHost.h"

namespace gh::win32 {

// Puts `question` to the user in a dialog with one button per answer; returns the index of the
// answer chosen (the cancel answer for Escape or the close box).
std::size_t AskQuestion(HWND owner, const Question& question);

// Tells `headline` (UTF-8) and why `error` happened, in a warning box over `owner`.
void ReportFileErrorBox(HWND owner, std::string_view headline, const FileError& error);
// Tells `headline` (UTF-8) with `detail` (UTF-8, may be empty) in a box over `owner`.
void TellBox(HWND owner, std::string_view headline, std::string_view detail);

}  // namespace gh::win32
