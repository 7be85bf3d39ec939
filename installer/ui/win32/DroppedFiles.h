#pragma once

#include <windows.h>

#include <filesystem>
#include <vector>

namespace gh::win32 {

// Lets `window` take files dropped on it (WM_DROPFILES).
void AcceptDroppedFiles(HWND window);

// The files of a WM_DROPFILES message's drop, which this releases.
std::vector<std::filesystem::path> TakeDroppedFiles(HDROP drop);

}  // namespace gh::win32
