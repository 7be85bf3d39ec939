/*
 * Makes the application object, calls its InitInstance and then exits with code 0.
 */
#include <windows.h>

#include "ui/win32/CInstallerApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    gh::win32::CInstallerApp app;
    app.InitInstance();
    return 0;
}
