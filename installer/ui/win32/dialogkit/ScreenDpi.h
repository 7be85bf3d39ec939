#pragma once

#include <windows.h>

#include "ui/dialogkit/Scaling.h"

namespace gh::win32 {

// The dots per inch of the screen `window` is on (of the main screen for no window): where both
// programs ask Windows. Newer systems know each screen's own and are asked through functions
// looked up, so the programs still start on older ones, which have one for every screen.
inline int ScreenDpi(HWND window) {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    using ForWindow = UINT(WINAPI*)(HWND);
    using ForSystem = UINT(WINAPI*)();
    const auto forWindow = reinterpret_cast<ForWindow>(
        reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")));
    const auto forSystem = reinterpret_cast<ForSystem>(
        reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForSystem")));
    UINT dpi = 0;
    if (window != nullptr && forWindow != nullptr) {
        dpi = forWindow(window);
    } else if (window == nullptr && forSystem != nullptr) {
        dpi = forSystem();
    }
    if (dpi == 0) {
        HDC screen = GetDC(nullptr);
        dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(nullptr, screen);
    }
    return dpi != 0 ? static_cast<int>(dpi) : gh::dialogkit::kDesignDpi;
}

}  // namespace gh::win32
