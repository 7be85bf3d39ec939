/*
 * Shows the About box from a template built in memory and runs it modally until OK or Cancel.
 */
#include "ui/win32/CAboutDlg.h"

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/win32/dialogkit/TemplateBytes.h"

namespace gh::win32 {

INT_PTR CAboutDlg::DoModal() {
    // A local is enough here, because the modal call returns only after the dialog has closed.
    const dialogkit::TemplateBytes bytes(AboutBoxTemplate(), res::kMainIcon);
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), bytes.Get(), owner_, DialogProc, 0);
}

INT_PTR CALLBACK CAboutDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // TRUE lets the system put the focus on the first control that can take it.
            return TRUE;
        case WM_COMMAND:
            // Enter, Escape and the close box arrive as these ids too; the id becomes DoModal's
            // result.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(window, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace gh::win32
