#pragma once

#include <string_view>

namespace gh::win32 {

// Yes-or-no choices kept for the current user between runs, as DWORD values of
// HKEY_CURRENT_USER\Software\Brakmoor 2\Gearhoard. `name` is ASCII.
bool ReadUserChoice(std::string_view name, bool fallback);
// A choice that cannot be kept is lost quietly: the dialog works the same without it.
void KeepUserChoice(std::string_view name, bool value);

}  // namespace gh::win32
