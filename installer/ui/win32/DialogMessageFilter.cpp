/*
 * Offers a thread's modal dialog messages to a callback through a hook, which finds the current
 * filter in a thread-local pointer set by the constructor.
 */
#include "ui/win32/DialogMessageFilter.h"

namespace gh::win32 {

namespace {

// A hook procedure gets no pointer of its own.
thread_local DialogMessageFilter* t_filter = nullptr;

}  // namespace

DialogMessageFilter::DialogMessageFilter(std::function<bool(const MSG&)> take)
    : take_(std::move(take)),
      hook_(SetWindowsHookExW(WH_MSGFILTER, FilterProc, nullptr, GetCurrentThreadId())) {
    t_filter = this;
}

DialogMessageFilter::~DialogMessageFilter() {
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
    }
    // Cleared only if still ours, so a filter made later keeps its place.
    if (t_filter == this) {
        t_filter = nullptr;
    }
}

LRESULT CALLBACK DialogMessageFilter::FilterProc(int code, WPARAM wParam, LPARAM lParam) {
    // TRUE makes the dialog loop drop the message undispatched.
    if (code == MSGF_DIALOGBOX && t_filter != nullptr &&
        t_filter->take_(*reinterpret_cast<const MSG*>(lParam))) {
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace gh::win32
