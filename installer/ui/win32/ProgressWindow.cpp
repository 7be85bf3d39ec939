/*
 * Step drives everything: it checks the time since construction, makes the window through Create
 * once that is long enough, then updates the bar and text and handles waiting messages. A null
 * window_ means nothing is shown, and the destructor then has nothing to undo.
 */
#include "ui/win32/ProgressWindow.h"

#include <commctrl.h>

#include "ui/win32/dialogkit/TemplateBytes.h"
#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

namespace {

constexpr int kTextId = 100;
// As long as work may take before the window shows.
constexpr ULONGLONG kQuietMilliseconds = 500;

// Escape and the close box arrive as an IDCANCEL command, which is ignored here, so the user
// cannot end the window.
INT_PTR CALLBACK ProgressProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace

ProgressWindow::ProgressWindow(HWND owner, const std::string& title)
    : owner_(owner), title_(title), started_(GetTickCount64()) {}

void ProgressWindow::Create() {
    using namespace dialogkit;
    const DialogTemplate box{0,
                             title_.c_str(),
                             220,
                             46,
                             "Tahoma",
                             8,
                             kCaption | kModalFrame,
                             {{kTextId, ControlKind::StaticText, "", 7, 7, 206, 10, kNoPrefix}}};
    const TemplateBytes bytes(box, 0);
    window_ =
        CreateDialogIndirectParamW(GetModuleHandleW(nullptr), bytes.Get(), owner_, ProgressProc, 0);
    // The owner is still enabled here, and the next Step tries again.
    if (window_ == nullptr) {
        return;
    }
    RECT bar{7, 22, 213, 34};
    // The rectangle is in dialog units, which CreateWindowExW does not take, so it is turned into
    // pixels first.
    MapDialogRect(window_, &bar);
    bar_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, bar.left, bar.top,
                           bar.right - bar.left, bar.bottom - bar.top, window_, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    EnableWindow(owner_, FALSE);
}

ProgressWindow::~ProgressWindow() {
    if (window_ != nullptr) {
        // Enabled before the window goes: otherwise Windows finds the owner disabled and activates
        // some other window.
        EnableWindow(owner_, TRUE);
        DestroyWindow(window_);
    }
}

void ProgressWindow::Step(std::size_t done, std::size_t total, std::string_view what) {
    if (window_ == nullptr && GetTickCount64() - started_ >= kQuietMilliseconds) {
        Create();
    }
    if (window_ == nullptr) {
        return;
    }
    SendMessageW(bar_, PBM_SETRANGE32, 0, static_cast<LPARAM>(total));
    SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(done), 0);
    SetDlgItemTextW(window_, kTextId, Utf8ToWide(what).c_str());
    MSG message;
    // Takes the messages of the whole thread, so the disabled owner is what keeps the user from
    // starting other work in the middle of this.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(window_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace gh::win32
