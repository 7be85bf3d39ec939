#include "CInstallerApp.h"

#include <windows.h>

#include <commctrl.h>

#include <filesystem>

#include "CInstallerDlg.h"

namespace gh::win32 {

bool CInstallerApp::InitInstance() {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    CInstallerDlg dialog(std::filesystem::current_path());
    dialog.DoModal();
    return false;
}

}  // namespace gh::win32
