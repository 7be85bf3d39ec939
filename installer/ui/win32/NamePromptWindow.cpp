/*
 * Runs a modal prompt for one line of text and leaves the verdict on it to a NamePromptForm.
 * WM_INITDIALOG stores the form's pointer in DWLP_USER and fills in its caption, label and initial
 * text; each button click then sends the current text to OnCommand. The window closes when the
 * form says so and otherwise stays open with the text as typed.
 */
#include "ui/win32/NamePromptWindow.h"

#include <string>

#include "ui/AppInfo.h"
#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/win32/AccessibleNames.h"
#include "ui/win32/dialogkit/TemplateBytes.h"
#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

namespace {

// The buffer has room for the terminating null, and the resize then trims it to the characters
// actually copied.
std::string TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return WideToUtf8(text);
}

INT_PTR CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        const auto& form = *reinterpret_cast<const NamePromptForm*>(lParam);
        NameControls(window, NamePromptTemplate());
        SetWindowTextW(window, Utf8ToWide(form.Caption()).c_str());
        SetDlgItemTextW(window, res::kNamePromptLabel, Utf8ToWide(form.Label()).c_str());
        HWND text = GetDlgItem(window, res::kNamePromptText);
        SetWindowTextW(text, Utf8ToWide(form.InitialText()).c_str());
        // 0 and -1 select the whole text, so typing replaces the suggested name at once.
        SendMessageW(text, EM_SETSEL, 0, -1);
        SetFocus(text);
        return FALSE;  // the focus is set
    }
    auto* form = reinterpret_cast<NamePromptForm*>(GetWindowLongPtrW(window, DWLP_USER));
    // The edit's own notifications come as WM_COMMAND too, with nonzero codes, and are dropped
    // here because BN_CLICKED is 0.
    if (message != WM_COMMAND || form == nullptr || HIWORD(wParam) != BN_CLICKED) {
        return FALSE;
    }
    // Enter and Escape come as the ids of "Ok" and "Cancel" (IDOK and IDCANCEL).
    const int id = LOWORD(wParam);
    HWND text = GetDlgItem(window, res::kNamePromptText);
    // True closes the window. False with a refusal shows the reason and keeps the window open;
    // false without one does nothing more.
    if (form->OnCommand(id, TextOf(text))) {
        EndDialog(window, form->Name() ? IDOK : IDCANCEL);
    } else if (!form->Refusal().empty()) {
        MessageBoxW(window, Utf8ToWide(form->Refusal()).c_str(), Utf8ToWide(appinfo::kName).c_str(),
                    MB_OK | MB_ICONINFORMATION);
        SetFocus(text);
    }
    return TRUE;
}

}  // namespace

// The dialog has ended by the time this returns, so the caller can read the result from `form`
// straight away.
void RunNamePromptWindow(HWND owner, NamePromptForm& form) {
    const dialogkit::TemplateBytes bytes(NamePromptTemplate(), res::kMainIcon);
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), bytes.Get(), owner, WindowProc,
                            reinterpret_cast<LPARAM>(&form));
}

}  // namespace gh::win32
