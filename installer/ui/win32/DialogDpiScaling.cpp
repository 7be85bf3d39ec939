#include "ui/win32/DialogDpiScaling.h"

#include <commctrl.h>

#include <initializer_list>

#include "ui/dialogkit/Scaling.h"
#include "ui/win32/dialogkit/ScreenDpi.h"

namespace gh::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 0x0D91;
// Where the dialog's scale is found from outside its subclass (the import library of common
// controls knows GetWindowSubclass by no name).
constexpr const wchar_t* kScaleProperty = L"Brakmoor2.DialogScale";

// What a dialog was made at and is shown at now, and the font its controls have for that.
struct DialogScale {
    int createdDpi = 0;
    int dpi = 0;
    HFONT font = nullptr;
    // Whether its controls were moved by Rescale rather than by the dialog manager.
    bool rescaled = false;
};

// A function of newer systems, looked up so the program still starts on older ones.
template <typename Function>
Function User32(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// The dialog manager lays per-monitor v2 dialogs out again itself since Windows 10 1703, the
// version that brought SetDialogDpiChangeBehavior to turn that off.
bool DialogManagerRescales() {
    using ThreadContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
    using SameContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT);
    const auto threadContext = User32<ThreadContext>("GetThreadDpiAwarenessContext");
    const auto sameContext = User32<SameContext>("AreDpiAwarenessContextsEqual");
    return User32<FARPROC>("SetDialogDpiChangeBehavior") != nullptr && threadContext != nullptr &&
           sameContext != nullptr &&
           sameContext(threadContext(), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != FALSE;
}

// The dialog's font as made for `dpi`, or none when the dialog has no font of its own.
HFONT FontAt(HWND dialog, const DialogScale& scale, int dpi) {
    // Always from the font the dialog was made with, so no rounding builds up move after move.
    const auto made = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    LOGFONTW font{};
    if (made == nullptr || GetObjectW(made, sizeof font, &font) != sizeof font) {
        return nullptr;
    }
    if (font.lfHeight < 0) {
        // A character height made from a point size, as the dialog manager made it: back to the
        // whole points first, so the font is the one a dialog made at `dpi` would have.
        const int points = gh::dialogkit::ScaledLength(-font.lfHeight, 72, scale.createdDpi);
        font.lfHeight = -gh::dialogkit::ScaledLength(points, dpi, 72);
    } else {
        font.lfHeight = gh::dialogkit::ScaledLength(font.lfHeight, dpi, scale.createdDpi);
    }
    return CreateFontIndirectW(&font);
}

void Rescale(HWND dialog, DialogScale& scale, int dpi, const RECT& suggested) {
    const int from = scale.dpi;
    // Before any control moves: a picture frame takes its size from it.
    scale.dpi = dpi;
    scale.rescaled = true;
    SetWindowPos(dialog, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    HFONT font = FontAt(dialog, scale, dpi);
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&r), 2);
        const int left = gh::dialogkit::ScaledLength(r.left, dpi, from);
        const int top = gh::dialogkit::ScaledLength(r.top, dpi, from);
        SetWindowPos(
            child, nullptr, left, top, gh::dialogkit::ScaledLength(r.right, dpi, from) - left,
            gh::dialogkit::ScaledLength(r.bottom, dpi, from) - top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (font != nullptr) {
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
    if (font != nullptr) {
        if (scale.font != nullptr) {
            DeleteObject(scale.font);
        }
        scale.font = font;
    }
    InvalidateRect(dialog, nullptr, TRUE);
}

LRESULT CALLBACK FollowDpi(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
    auto* scale = reinterpret_cast<DialogScale*>(data);
    if (message == WM_DPICHANGED) {
        if (!DialogManagerRescales()) {
            Rescale(dialog, *scale, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        }
        scale->dpi = HIWORD(wParam);
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(dialog, FollowDpi, kSubclassId);
        RemovePropW(dialog, kScaleProperty);
        if (scale->font != nullptr) {
            DeleteObject(scale->font);
        }
        delete scale;
    }
    return DefSubclassProc(dialog, message, wParam, lParam);
}

DialogScale* ScaleOf(HWND dialog) {
    return dialog != nullptr ? static_cast<DialogScale*>(GetPropW(dialog, kScaleProperty))
                             : nullptr;
}

LRESULT CALLBACK OnWindowMade(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const auto window = reinterpret_cast<HWND>(wParam);
        wchar_t kind[16];
        if (GetClassNameW(window, kind, 16) > 0 && lstrcmpW(kind, L"#32770") == 0) {
            const int dpi = ScreenDpi(window);
            auto* scale = new DialogScale{dpi, dpi, nullptr};
            if (!SetWindowSubclass(window, FollowDpi, kSubclassId,
                                   reinterpret_cast<DWORD_PTR>(scale))) {
                delete scale;
            } else {
                SetPropW(window, kScaleProperty, scale);
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

DialogDpiScaling::DialogDpiScaling()
    : hook_(SetWindowsHookExW(WH_CBT, OnWindowMade, nullptr, GetCurrentThreadId())) {}

DialogDpiScaling::~DialogDpiScaling() {
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
    }
}

int DialogDpi(HWND dialog) {
    const DialogScale* scale = ScaleOf(dialog);
    return scale != nullptr ? scale->dpi : ScreenDpi(dialog);
}

void MapDialogUnits(HWND dialog, RECT& rect) {
    MapDialogRect(dialog, &rect);
    // The dialog manager still measures with the font the dialog was made with.
    if (const DialogScale* scale = ScaleOf(dialog); scale != nullptr && scale->rescaled) {
        for (LONG* edge : {&rect.left, &rect.top, &rect.right, &rect.bottom}) {
            *edge = gh::dialogkit::ScaledLength(*edge, scale->dpi, scale->createdDpi);
        }
    }
}

}  // namespace gh::win32
