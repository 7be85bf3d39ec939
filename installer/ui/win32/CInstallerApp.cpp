#include "ui/win32/CInstallerApp.h"

#include <windows.h>

#include <commctrl.h>

#include <filesystem>

#include "ui/win32/CInstallerDlg.h"
#include "ui/win32/DialogDpiScaling.h"

namespace gh::win32 {

bool CInstallerApp::InitInstance() {
    // Common controls 6 (the manifest's) draw the dialog's own buttons, lists and edits too.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    const DialogDpiScaling followingTheScreen;
    CInstallerDlg dialog(std::filesystem::current_path());
    dialog.DoModal();
    return false;
}

}  // namespace gh::win32
