#pragma once

#include <optional>
#include <string_view>

namespace gh::win32 {

// A yes-or-no choice where Gearhoard.exe kept it before it kept its choices in the game folder:
// a DWORD value of HKEY_CURRENT_USER\Software\Brakmoor 2\Gearhoard; none when there is none.
// Only read: nothing of the programs is written outside the game folder. `name` is ASCII.
std::optional<bool> ReadOldUserChoice(std::string_view name);

}  // namespace gh::win32
