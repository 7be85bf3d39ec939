/*
 * Runs a modal dialog over a NamedRostersForm, with both commands and list keys going to the form.
 * WindowProc handles WM_COMMAND and a subclass on the list box catches WM_KEYDOWN; both hand the
 * form's Outcome to After, which refreshes the rows, closes the dialog or reports the input as not
 * taken. The two procedures share one Window, which lives on the stack of RunNamedRostersWindow.
 */
#include "ui/win32/NamedRostersWindow.h"

#include <commctrl.h>

#include <optional>

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/win32/AccessibleNames.h"
#include "ui/win32/FormWindowBoxes.h"
#include "ui/win32/KeyTranslation.h"
#include "ui/win32/dialogkit/TemplateBytes.h"
#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

namespace {

// Together with ListKeysProc this id identifies the subclass, so setting and removing it must use
// the same value.
constexpr UINT_PTR kListKeysId = 1;

// `boxes` starts empty because it needs the dialog's handle, which does not exist until
// WM_INITDIALOG.
struct Window {
    NamedRostersForm& form;
    std::optional<FormWindowBoxes> boxes;
};

HWND List(HWND window) {
    return GetDlgItem(window, res::kNamedRostersList);
}

int SelectedRow(HWND window) {
    const LRESULT row = SendMessageW(List(window), LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

void EnableButtons(HWND window, const NamedRostersForm& form) {
    for (const int id : {res::kOkCommand, res::kRenameButton, res::kDeleteButton}) {
        // CanAct is asked with the row selected now, so this has to run again after a selection
        // change or a refill.
        EnableWindow(GetDlgItem(window, id), form.CanAct(id, SelectedRow(window)));
    }
}

void ShowRows(HWND window, const NamedRostersForm& form) {
    HWND list = List(window);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::string& row : form.Rows()) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(row).c_str()));
    }
    // The refill drops the selection, so the form says which row to select; -1 would leave none
    // selected. The buttons come after it because they depend on that row.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(form.Selection()), 0);
    EnableButtons(window, form);
}

// What the window does once the form has taken a notification or key; false when it did not.
bool After(HWND window, Window& state, NamedRostersForm::Outcome outcome) {
    switch (outcome) {
        case NamedRostersForm::Outcome::Ignored:
            return false;
        case NamedRostersForm::Outcome::Done:
            return true;
        case NamedRostersForm::Outcome::RowsChanged:
            ShowRows(window, state.form);
            // A button may have had the focus, and ShowRows may just have disabled it, which would
            // leave the keyboard without a target.
            SetFocus(List(window));
            return true;
        case NamedRostersForm::Outcome::Closed:
            // EndDialog just marks the dialog for closing; the window is destroyed after the
            // procedure returns, so `state` and the list remain usable until then.
            EndDialog(window, state.form.Chosen() ? IDOK : IDCANCEL);
            return true;
    }
    return false;
}

// The list's keys (Delete, F2) go to the form before the list box sees them.
LRESULT CALLBACK ListKeysProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data) {
    if (message == WM_KEYDOWN) {
        HWND window = GetParent(list);
        auto& state = *reinterpret_cast<Window*>(data);
        if (After(window, state,
                  state.form.OnKey(ToKeyPress(wParam), SelectedRow(window), *state.boxes))) {
            // A key the form took stops here, so the list box does not act on it as well; an
            // ignored one goes on to DefSubclassProc.
            return 0;
        }
    } else if (message == WM_NCDESTROY) {
        // A subclass has to be removed before its window is gone. The message still goes on to
        // DefSubclassProc afterwards, so the list box can clean up.
        RemoveWindowSubclass(list, ListKeysProc, kListKeysId);
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

INT_PTR CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto& state = *reinterpret_cast<Window*>(lParam);
        // Must be filled before the list is subclassed, because ListKeysProc dereferences it on
        // the first key.
        state.boxes.emplace(window);
        NameControls(window, NamedRostersTemplate());
        ShowRows(window, state.form);
        SetWindowSubclass(List(window), ListKeysProc, kListKeysId,
                          reinterpret_cast<DWORD_PTR>(&state));
        SetFocus(List(window));
        return FALSE;  // the focus is set
    }
    // Still null for messages that arrive before WM_INITDIALOG.
    auto* state = reinterpret_cast<Window*>(GetWindowLongPtrW(window, DWLP_USER));
    if (message != WM_COMMAND || state == nullptr) {
        return FALSE;
    }
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    Notification notification = Notification::Clicked;
    if (id == res::kNamedRostersList) {
        // A change of selection affects the buttons alone and is not reported to the form.
        if (code == LBN_SELCHANGE) {
            EnableButtons(window, state->form);
            return TRUE;
        }
        if (code != LBN_DBLCLK) {
            return FALSE;
        }
        notification = Notification::DoubleClicked;
    } else if (code != BN_CLICKED) {
        return FALSE;
    }
    // Enter and Escape come as the ids of "Put in place" and "Close" (IDOK and IDCANCEL).
    return After(window, *state,
                 state->form.OnCommand(id, notification, SelectedRow(window), *state->boxes))
               ? TRUE
               : FALSE;
}

}  // namespace

void RunNamedRostersWindow(HWND owner, NamedRostersForm& form) {
    const dialogkit::TemplateBytes bytes(NamedRostersTemplate(), res::kMainIcon);
    // Both window procedures hold a pointer to this local, which works because the modal call
    // below does not return before the dialog is destroyed.
    Window state{form, std::nullopt};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), bytes.Get(), owner, WindowProc,
                            reinterpret_cast<LPARAM>(&state));
}

}  // namespace gh::win32
