#include "ui/win32/RedrawPause.h"

namespace gh::win32 {

RedrawPause::RedrawPause(std::vector<HWND> windows) : windows_(std::move(windows)) {
    for (HWND window : windows_) {
        SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    }
}

RedrawPause::~RedrawPause() {
    for (HWND window : windows_) {
        if (IsWindow(window)) {
            SendMessageW(window, WM_SETREDRAW, TRUE, 0);
            // A list box fills what its rows leave blank: no erasing, no flicker.
            InvalidateRect(window, nullptr, FALSE);
        }
    }
}

}  // namespace gh::win32
