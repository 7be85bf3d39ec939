// window-driver.exe: what the Wine tests of the Win32 dialogs need to know about their windows,
// found from outside through the window tree as any other program would: a dialog by its caption
// and the id of one of its controls, a control by its id. The programs tested keep nothing for it.
//
//   window-driver wait SECONDS CAPTION ID   waits for a shown dialog CAPTION holding control ID
//   window-driver gone SECONDS CAPTION ID   waits until no such dialog is shown
//   window-driver rows CAPTION ID           the rows of list box ID, one a line
//   window-driver point CAPTION ID [ROW]    "x y": the screen centre of control ID, or of its row
//   window-driver place CAPTION ID          "x y w h": where control ID stands on the screen
//   window-driver menu CAPTION ID COMMAND   chooses item COMMAND of the dialog's window menu
//   window-driver texts CAPTION ID          the dialog's texts, one control a line:
//                                           "text TEXT" or "button ID whole|cut CAPTION"
//   window-driver names CAPTION ID          what a screen reader is told of each control, one a
//                                           line: "ID<TAB>ROLE<TAB>NAME" (MSAA, from outside)
//   window-driver annotate CAPTION ID       gives the installer dialog's controls their screen
//                                           reader names as the program does (NameControls)
//   window-driver dpi                       the screen's dots per inch, as a program aware of
//                                           them sees it
//   window-driver layout CAPTION ID         the dialog's client size ("client W H"), its
//                                           dialog base units ("units X Y", from its font, as
//                                           the dialog manager measures them), then each shown
//                                           control: "ID CLASS LEFT TOP WIDTH HEIGHT TEXT-WIDTH
//                                           ROW-HEIGHT" in client pixels; TEXT-WIDTH is its
//                                           caption's width in its font (0 with no caption),
//                                           ROW-HEIGHT a list box's, which its font sets (else 0)
//   window-driver dpi-changed CAPTION FROM TO
//                                           tells the shown window CAPTION what the system tells
//                                           a window moved from a screen of FROM dots per inch to
//                                           one of TO (WM_DPICHANGED), suggesting its rectangle
//                                           grown about its middle, its top left kept on the
//                                           screen; prints that rectangle, "x y w h"
//
// The last three, and "place", see real pixels even where the system scales the windows of
// programs that do not know the screen's dots per inch.
//
// Exit status 0 on success, 1 when the dialog, control or row is not there (or not in time), 2
// for a wrong command line. Text is written in UTF-8, line breaks inside a text as spaces.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "ui/DialogTemplates.h"
#include "ui/win32/AccessibleNames.h"

namespace {

// How long a message to the tested program may take before it counts as hung.
constexpr UINT kReplyTimeoutMs = 5000;

struct DialogQuery {
    std::wstring caption;
    int controlId = 0;
    HWND found = nullptr;
};

std::wstring ClassOf(HWND window) {
    wchar_t name[64];
    const int length = GetClassNameW(window, name, 64);
    return std::wstring(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// The text a window holds, asked of its own thread: a control's text lives in its process.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kReplyTimeoutMs,
                             &length)) {
        return {};
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, kReplyTimeoutMs, &copied);
    text.resize(copied);
    return text;
}

std::wstring CaptionOf(HWND topLevel) {
    wchar_t caption[256];
    const int length = GetWindowTextW(topLevel, caption, 256);
    return std::wstring(caption, length > 0 ? static_cast<std::size_t>(length) : 0);
}

BOOL CALLBACK MatchDialog(HWND window, LPARAM lParam) {
    auto& query = *reinterpret_cast<DialogQuery*>(lParam);
    if (IsWindowVisible(window) && ClassOf(window) == L"#32770" &&
        GetDlgItem(window, query.controlId) != nullptr && CaptionOf(window) == query.caption) {
        query.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindDialog(const std::wstring& caption, int controlId) {
    DialogQuery query{caption, controlId, nullptr};
    EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

// Polls for the dialog to be shown (`shown`) or gone, up to `seconds`; checks once for 0.
bool Await(bool shown, double seconds, const std::wstring& caption, int controlId) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        if ((FindDialog(caption, controlId) != nullptr) == shown) {
            return true;
        }
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(50);
    }
}

void Print(const std::wstring& line) {
    std::wstring flat;
    for (wchar_t c : line) {
        if (c != L'\r') {
            flat += c == L'\n' ? L' ' : c;
        }
    }
    flat += L'\n';
    const int size = WideCharToMultiByte(CP_UTF8, 0, flat.data(), static_cast<int>(flat.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, flat.data(), static_cast<int>(flat.size()), bytes.data(), size,
                        nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kReplyTimeoutMs,
                             &result)) {
        return LB_ERR;
    }
    return static_cast<LRESULT>(result);
}

int Rows(HWND list) {
    const LRESULT count = Ask(list, LB_GETCOUNT, 0, 0);
    if (count == LB_ERR) {
        return 1;
    }
    for (LRESULT row = 0; row < count; ++row) {
        const LRESULT length = Ask(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
        if (length == LB_ERR) {
            return 1;
        }
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const LRESULT copied =
            Ask(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
        text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
        Print(text);
    }
    return 0;
}

// The centre of the control, or of a row of a list box; a row scrolled out of sight has no
// place a click could reach.
int Point(HWND control, const wchar_t* row) {
    RECT r;
    if (row == nullptr) {
        GetWindowRect(control, &r);
    } else {
        RECT client;
        GetClientRect(control, &client);
        if (Ask(control, LB_GETITEMRECT, static_cast<WPARAM>(_wtoi(row)),
                reinterpret_cast<LPARAM>(&r)) == LB_ERR ||
            r.top < client.top || r.bottom > client.bottom) {
            return 1;
        }
        MapWindowPoints(control, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
    }
    std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return 0;
}

int Place(HWND control) {
    RECT r;
    if (control == nullptr || GetWindowRect(control, &r) == FALSE) {
        return 1;
    }
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}

// The font the button draws its caption in, made anew here: its own handle belongs to its
// process. Without one, the font of the dialog templates.
HFONT FontOf(HWND button) {
    const auto theirs = reinterpret_cast<HFONT>(Ask(button, WM_GETFONT, 0, 0));
    LOGFONTW font{};
    if (theirs == nullptr || GetObjectW(theirs, sizeof font, &font) != sizeof font) {
        HDC screen = GetDC(nullptr);
        font.lfHeight = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        wcscpy(font.lfFaceName, L"Tahoma");
    }
    return CreateFontIndirectW(&font);
}

// Whether the button shows its whole caption: an answer cut short could not be told from another.
bool CaptionFits(HWND button, const std::wstring& caption) {
    HDC dc = GetDC(nullptr);
    HFONT font = FontOf(button);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE text{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    RECT client;
    GetClientRect(button, &client);
    return text.cx + 2 * GetSystemMetrics(SM_CXEDGE) + 4 <= client.right;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
    if (!IsWindowVisible(control)) {
        return TRUE;
    }
    const std::wstring kind = ClassOf(control);
    const std::wstring text = TextOf(control);
    if (lstrcmpiW(kind.c_str(), L"Button") == 0) {
        Print(L"button " + std::to_wstring(GetDlgCtrlID(control)) +
              (CaptionFits(control, text) ? L" whole " : L" cut ") + text);
    } else if (lstrcmpiW(kind.c_str(), L"Static") == 0 && !text.empty()) {
        Print(L"text " + text);
    }
    return TRUE;
}

// --- Screen readers: what MSAA reports of each control, and the names the program gives them.

// From oleacc.dll, loaded when asked for: its import library and uuid's both define the
// interface ids.
struct Oleacc {
    using FromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    using RoleText = UINT(WINAPI*)(DWORD, LPWSTR, UINT);
    HMODULE module = LoadLibraryW(L"oleacc.dll");
    FromWindow fromWindow = reinterpret_cast<FromWindow>(
        reinterpret_cast<void*>(GetProcAddress(module, "AccessibleObjectFromWindow")));
    RoleText roleText =
        reinterpret_cast<RoleText>(reinterpret_cast<void*>(GetProcAddress(module, "GetRoleTextW")));
};

// One control as a screen reader meets it; what it does not answer shows as "?".
void PrintAccessible(const Oleacc& oleacc, HWND control) {
    IAccessible* accessible = nullptr;
    std::wstring role = L"?";
    std::wstring name = L"?";
    if (SUCCEEDED(oleacc.fromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                    reinterpret_cast<void**>(&accessible)))) {
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT roleId{};
        if (accessible->get_accRole(self, &roleId) == S_OK && roleId.vt == VT_I4) {
            wchar_t text[128];
            role = std::wstring(text, oleacc.roleText(static_cast<DWORD>(roleId.lVal), text, 128));
        }
        BSTR accName = nullptr;
        const HRESULT named = accessible->get_accName(self, &accName);
        if (named == S_OK || named == S_FALSE) {
            name = accName != nullptr ? std::wstring(accName, SysStringLen(accName)) : L"";
        }
        SysFreeString(accName);
        accessible->Release();
    }
    Print(std::to_wstring(GetDlgCtrlID(control)) + L"\t" + role + L"\t" + name);
}

BOOL CALLBACK PrintAccessibleControl(HWND control, LPARAM oleacc) {
    if (IsWindowVisible(control)) {
        PrintAccessible(*reinterpret_cast<const Oleacc*>(oleacc), control);
    }
    return TRUE;
}

// Runs `names` or `annotate` on `dialog`; -1 for another command.
int ScreenReaderCommand(const std::wstring& command, HWND dialog) {
    if (command == L"names") {
        const Oleacc oleacc;
        if (oleacc.fromWindow == nullptr || oleacc.roleText == nullptr) {
            std::fputs("window-driver: no oleacc.dll\n", stderr);
            return 1;
        }
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        EnumChildWindows(dialog, PrintAccessibleControl, reinterpret_cast<LPARAM>(&oleacc));
        if (SUCCEEDED(com)) {
            CoUninitialize();
        }
        return 0;
    }
    if (command == L"annotate") {
        const HRESULT result = gh::win32::NameControls(dialog, gh::InstallerDialogTemplate());
        if (FAILED(result)) {
            std::fprintf(stderr, "window-driver: naming the controls failed: 0x%08lx\n",
                         static_cast<unsigned long>(result));
            return 1;
        }
        return 0;
    }
    return -1;
}

// --- End of the screen reader commands.
// Everything read from here on is in real pixels, as the program under test (aware of the screen's
// dots per inch) sees them; an unaware reader would get its coordinates scaled down.
void SeeRealPixels() {
    SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

int Dpi() {
    SeeRealPixels();
    HDC screen = GetDC(nullptr);
    std::printf("%d\n", GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    return 0;
}

struct TextSize {
    SIZE text{};
    SIZE units{};  // dialog base units of the font: average letter width, line height
};

TextSize MeasureIn(HWND control, const std::wstring& text) {
    HDC dc = GetDC(nullptr);
    HFONT font = FontOf(control);
    const HGDIOBJ old = SelectObject(dc, font);
    TextSize size;
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size.text);
    // The dialog manager's own measure of a font: the mean width of the 52 letters, rounded.
    const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE all{};
    GetTextExtentPoint32W(dc, letters, 52, &all);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    size.units = SIZE{(all.cx / 26 + 1) / 2, metrics.tmHeight};
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return size;
}

BOOL CALLBACK PrintPlace(HWND control, LPARAM dialogHandle) {
    if (!IsWindowVisible(control)) {
        return TRUE;
    }
    const auto dialog = reinterpret_cast<HWND>(dialogHandle);
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&r), 2);
    const std::wstring kind = ClassOf(control);
    // A list box's text is its first row, an edit's what it shows: only captions are measured.
    const bool captioned =
        lstrcmpiW(kind.c_str(), L"Button") == 0 || lstrcmpiW(kind.c_str(), L"Static") == 0;
    const std::wstring text = captioned ? TextOf(control) : std::wstring();
    const long textWidth = text.empty() ? 0 : MeasureIn(control, text).text.cx;
    // Measured by the list itself: its font's handle means nothing outside its process.
    const LRESULT rowHeight =
        lstrcmpiW(kind.c_str(), L"ListBox") == 0 ? Ask(control, LB_GETITEMHEIGHT, 0, 0) : 0;
    Print(std::to_wstring(GetDlgCtrlID(control)) + L" " + kind + L" " + std::to_wstring(r.left) +
          L" " + std::to_wstring(r.top) + L" " + std::to_wstring(r.right - r.left) + L" " +
          std::to_wstring(r.bottom - r.top) + L" " + std::to_wstring(textWidth) + L" " +
          std::to_wstring(rowHeight == LB_ERR ? 0 : rowHeight));
    return TRUE;
}

int Layout(HWND dialog) {
    RECT client;
    GetClientRect(dialog, &client);
    std::printf("client %ld %ld\n", client.right, client.bottom);
    const SIZE units = MeasureIn(dialog, L"").units;
    std::printf("units %ld %ld\n", units.cx, units.cy);
    EnumChildWindows(dialog, PrintPlace, reinterpret_cast<LPARAM>(dialog));
    return 0;
}

// The suggested rectangle lives in the window's process, where the message's pointer points.
int DpiChanged(const std::wstring& caption, int from, int to) {
    SeeRealPixels();
    HWND window = FindWindowW(nullptr, caption.c_str());
    DWORD process = 0;
    if (window == nullptr || !IsWindowVisible(window) || from <= 0 || to <= 0 ||
        GetWindowThreadProcessId(window, &process) == 0) {
        std::fputs("window-driver: no such window\n", stderr);
        return 1;
    }
    RECT now;
    GetWindowRect(window, &now);
    const int width = MulDiv(now.right - now.left, to, from);
    const int height = MulDiv(now.bottom - now.top, to, from);
    // About its middle, as a window crossing to another screen stays under the pointer; but its
    // top left on the screen, where a window of the program's own making would be put.
    const int left = std::max(0L, now.left - (width - (now.right - now.left)) / 2);
    const int top = std::max(0L, now.top - (height - (now.bottom - now.top)) / 2);
    const RECT suggested{left, top, left + width, top + height};
    HANDLE theirs = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
    void* there = theirs != nullptr ? VirtualAllocEx(theirs, nullptr, sizeof suggested,
                                                     MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
                                    : nullptr;
    bool told = false;
    if (there != nullptr &&
        WriteProcessMemory(theirs, there, &suggested, sizeof suggested, nullptr) != FALSE) {
        DWORD_PTR result = 0;
        told = SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(to, to),
                                   reinterpret_cast<LPARAM>(there), SMTO_ABORTIFHUNG,
                                   kReplyTimeoutMs, &result) != 0;
    }
    if (there != nullptr) {
        VirtualFreeEx(theirs, there, 0, MEM_RELEASE);
    }
    if (theirs != nullptr) {
        CloseHandle(theirs);
    }
    if (!told) {
        std::fputs("window-driver: the window was not told\n", stderr);
        return 1;
    }
    std::printf("%ld %ld %ld %ld\n", suggested.left, suggested.top,
                suggested.right - suggested.left, suggested.bottom - suggested.top);
    return 0;
}

int Usage() {
    std::fputs(
        "usage: window-driver wait|gone SECONDS CAPTION ID\n"
        "       window-driver rows|texts CAPTION ID\n"
        "       window-driver point CAPTION ID [ROW]\n"
        "       window-driver place CAPTION ID | menu CAPTION ID COMMAND\n"
        "       window-driver dpi | layout CAPTION ID\n"
        "       window-driver dpi-changed CAPTION FROM TO\n",
        stderr);
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    const std::vector<std::wstring> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == L"dpi") {
        return Dpi();
    }
    if (args.size() == 4 && args[0] == L"dpi-changed") {
        return DpiChanged(args[1], _wtoi(args[2].c_str()), _wtoi(args[3].c_str()));
    }
    if (args.size() == 3 && (args[0] == L"layout" || args[0] == L"place")) {
        SeeRealPixels();
    }
    if (args.size() == 4 && (args[0] == L"wait" || args[0] == L"gone")) {
        return Await(args[0] == L"wait", _wtof(args[1].c_str()), args[2], _wtoi(args[3].c_str()))
                   ? 0
                   : 1;
    }
    if (args.size() < 3) {
        return Usage();
    }
    const int id = _wtoi(args[2].c_str());
    HWND dialog = FindDialog(args[1], id);
    if (dialog == nullptr) {
        std::fputs("window-driver: no such dialog\n", stderr);
        return 1;
    }
    HWND control = GetDlgItem(dialog, id);
    if (args[0] == L"rows" && args.size() == 3) {
        return Rows(control);
    }
    if (args[0] == L"point" && args.size() <= 4) {
        return Point(control, args.size() == 4 ? args[3].c_str() : nullptr);
    }
    if (args[0] == L"layout" && args.size() == 3) {
        return Layout(dialog);
    }
    if (args[0] == L"place" && args.size() == 3) {
        return Place(control);
    }
    if (args[0] == L"menu" && args.size() == 4) {
        // As the menu sends it, but posted: what the item opens must not hold this program up.
        return PostMessageW(dialog, WM_SYSCOMMAND, static_cast<WPARAM>(_wtoi(args[3].c_str())),
                            0) != FALSE
                   ? 0
                   : 1;
    }
    if (args[0] == L"texts" && args.size() == 3) {
        EnumChildWindows(dialog, PrintControl, 0);
        return 0;
    }
    if (const int status = args.size() == 3 ? ScreenReaderCommand(args[0], dialog) : -1;
        status >= 0) {
        return status;
    }
    return Usage();
}
