#pragma once

#include <windows.h>

#include <optional>

#include "DialogKeys.h"

namespace gh::win32 {

// The key of a WM_KEYDOWN or WM_SYSKEYDOWN, with the modifiers held as it arrived.
KeyPress ToKeyPress(WPARAM virtualKey);

// The windows-1252 byte of a WM_CHAR when it is a printable character the game's names can hold.
std::optional<char> TypedGameChar(WPARAM character);

}  // namespace gh::win32
