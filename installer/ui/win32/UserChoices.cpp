/*
 * Looks up one DWORD under a fixed key of the current user and turns it into a yes or no.
 */
#include "ui/win32/UserChoices.h"

#include <windows.h>

#include <string>

#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

namespace {

constexpr const wchar_t* kKey = L"Software\\Brakmoor 2\\Gearhoard";

}  // namespace

std::optional<bool> ReadOldUserChoice(std::string_view name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    const std::wstring valueName = Utf8ToWide(name);
    // A missing key, a missing value and a value of another type all fail here, so "none" stays
    // distinct from a stored 0, which is false.
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, valueName.c_str(), RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value != 0;
}

}  // namespace gh::win32
