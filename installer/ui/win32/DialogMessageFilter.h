#pragma once

#include <windows.h>

#include <functional>

namespace gh::win32 {

// Sees every message a modal dialog loop of this thread takes from the queue before the dialog
// manager does (a WH_MSGFILTER hook, MSGF_DIALOGBOX): keys reach the dialog's behaviour before
// the focused control, and before IsDialogMessage turns Enter and Escape into Ok and Cancel.
// One at a time per thread.
class DialogMessageFilter {
  public:
    // `take` returns true for a message that must go no further.
    explicit DialogMessageFilter(std::function<bool(const MSG&)> take);
    ~DialogMessageFilter();
    DialogMessageFilter(const DialogMessageFilter&) = delete;
    DialogMessageFilter& operator=(const DialogMessageFilter&) = delete;

  private:
    static LRESULT CALLBACK FilterProc(int code, WPARAM wParam, LPARAM lParam);

    std::function<bool(const MSG&)> take_;
    HHOOK hook_;
};

}  // namespace gh::win32
