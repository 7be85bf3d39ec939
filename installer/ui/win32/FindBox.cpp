/*
 * Uses a single edit for whichever list is being searched, moving it at each opening. Open creates
 * it if needed, empties it, shows it and gives it the focus; Close passes the focus to the list,
 * then hides and empties it. Both empty it through Clear, which keeps filling_ set during the
 * change.
 */
#include "ui/win32/FindBox.h"

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

void FindBox::Open(int listId) {
    const dialogkit::ControlTemplate place = FindBoxPlace(listId);
    RECT rect{place.x, place.y, place.x + place.cx, place.y + place.cy};
    MapDialogRect(dialog_, &rect);
    if (edit_ == nullptr) {
        edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, rect.left,
                                rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(res::kFindBox)),
                                GetModuleHandleW(nullptr), nullptr);
        // edit_ stays null after a failure, so the next Open tries again and Text gives an empty
        // string meanwhile.
        if (edit_ == nullptr) {
            return;
        }
        SendMessageW(edit_, WM_SETFONT, SendMessageW(dialog_, WM_GETFONT, 0, 0), FALSE);
    }
    Clear();
    // The place is set on each opening because the edit may last have stood over another list.
    SetWindowPos(edit_, HWND_TOP, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_SHOWWINDOW);
    SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit_), TRUE);
}

void FindBox::Close(int listId) {
    // The focus moves first: hiding the focused box would hand it to the dialog itself.
    SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog_, listId)),
                 TRUE);
    // Before a first successful Open there is no edit, and closing just moves the focus.
    if (edit_ != nullptr) {
        ShowWindow(edit_, SW_HIDE);
        Clear();
    }
}

std::string FindBox::Text() const {
    if (edit_ == nullptr) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
    return WideToUtf8(text);
}

void FindBox::Clear() {
    // EN_CHANGE reaches the dialog inside SetWindowTextW, so the flag must be set before that call
    // and dropped after it.
    filling_ = true;
    SetWindowTextW(edit_, L"");
    filling_ = false;
}

}  // namespace gh::win32
