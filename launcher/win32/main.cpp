/*
 * Shows one launcher window and pumps messages until the loop ends; the exit code is 1 when the
 * window could not be shown.
 */
#include <windows.h>

#include "win32/LauncherWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    LauncherWindow launcher(instance);
    if (!launcher.Show(showCommand)) {
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
