#pragma once

#include <windows.h>

#include <optional>

#include "ui/DialogKeys.h"

namespace gh::win32 {

// The key of a WM_KEYDOWN or WM_SYSKEYDOWN, with the modifiers held as it arrived.
KeyPress ToKeyPress(WPARAM virtualKey);

// The character a WM_CHAR types in a list, by the dialog's rule of type-ahead (TypeAheadChar).
std::optional<char> TypedGameChar(WPARAM character);

}  // namespace gh::win32
