/*
 * Fills a modal dialog from an EarlierRostersForm and sends the user's actions back to it.
 * WM_INITDIALOG stores the form's pointer in DWLP_USER, adds the rows and sets the buttons; later
 * WM_COMMAND messages read the pointer back and pass the selected row along. The form decides what
 * a command means: the dialog ends once OnCommand returns true, and the caller reads the outcome
 * from the form.
 */
#include "ui/win32/EarlierRostersWindow.h"

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/win32/AccessibleNames.h"
#include "ui/win32/FormWindowBoxes.h"
#include "ui/win32/dialogkit/TemplateBytes.h"
#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

namespace {

// Gives -1 when no row is selected, and the form's methods are passed that value as it is.
int SelectedRow(HWND window) {
    const LRESULT row = SendDlgItemMessageW(window, res::kEarlierRostersList, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

// Both buttons depend on the selected row, so this must follow every change of selection.
// LB_SETCURSEL raises no LBN_SELCHANGE, which is why WM_INITDIALOG calls it directly.
void EnablePut(HWND window, const EarlierRostersForm& form) {
    EnableWindow(GetDlgItem(window, res::kOkCommand), form.CanChoose(SelectedRow(window)));
    EnableWindow(GetDlgItem(window, res::kKeepAsButton), form.CanChoose(SelectedRow(window)));
}

INT_PTR CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto& form = *reinterpret_cast<EarlierRostersForm*>(lParam);
        NameControls(window, EarlierRostersTemplate());
        HWND list = GetDlgItem(window, res::kEarlierRostersList);
        for (const std::string& row : form.Rows()) {
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(row).c_str()));
        }
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(form.FirstSelection()), 0);
        EnablePut(window, form);
        SetFocus(list);
        return FALSE;  // the focus is set
    }
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, while DWLP_USER is still zero; the
    // null check below drops them.
    auto* form = reinterpret_cast<EarlierRostersForm*>(GetWindowLongPtrW(window, DWLP_USER));
    if (message != WM_COMMAND || form == nullptr) {
        return FALSE;
    }
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == res::kEarlierRostersList) {
        if (code == LBN_SELCHANGE) {
            EnablePut(window, *form);
            return TRUE;
        }
        if (code != LBN_DBLCLK) {
            return FALSE;
        }
    } else if (code != BN_CLICKED) {
        return FALSE;
    } else if (id == res::kKeepAsButton) {
        FormWindowBoxes boxes(window);
        form->OnKeepAs(SelectedRow(window), boxes);
        // The clicked button holds the focus by now, so it is handed back to the list.
        SetFocus(GetDlgItem(window, res::kEarlierRostersList));
        return TRUE;
    }
    // Enter and Escape come as the ids of "Put in place" and "Cancel" (IDOK and IDCANCEL).
    const Notification notification = code == LBN_DBLCLK && id == res::kEarlierRostersList
                                          ? Notification::DoubleClicked
                                          : Notification::Clicked;
    if (form->OnCommand(id, notification, SelectedRow(window))) {
        // RunEarlierRostersWindow drops this result, so the choice itself has to be kept in the
        // form.
        EndDialog(window, form->Chosen() ? IDOK : IDCANCEL);
    }
    return TRUE;
}

}  // namespace

// The call returns after the dialog has ended, so the template bytes and the pointer to `form`
// stay valid for as long as WindowProc uses them.
void RunEarlierRostersWindow(HWND owner, EarlierRostersForm& form) {
    const dialogkit::TemplateBytes bytes(EarlierRostersTemplate(), res::kMainIcon);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), bytes.Get(), owner, WindowProc,
                            reinterpret_cast<LPARAM>(&form));
}

}  // namespace gh::win32
