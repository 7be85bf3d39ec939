#include "ui/win32/UserChoices.h"

#include <windows.h>

#include <string>

#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

namespace {

constexpr const wchar_t* kKey = L"Software\\Brakmoor 2\\Gearhoard";

}  // namespace

bool ReadUserChoice(std::string_view name, bool fallback) {
    DWORD value = 0;
    DWORD size = sizeof value;
    const std::wstring valueName = Utf8ToWide(name);
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, valueName.c_str(), RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS) {
        return fallback;
    }
    return value != 0;
}

void KeepUserChoice(std::string_view name, bool value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    const DWORD data = value ? 1 : 0;
    const std::wstring valueName = Utf8ToWide(name);
    RegSetValueExW(key, valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                   sizeof data);
    RegCloseKey(key);
}

}  // namespace gh::win32
