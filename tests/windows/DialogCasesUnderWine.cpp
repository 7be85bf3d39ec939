// dialog-cases.exe: the shared table of dialog cases on Gearhoard.exe, worked from outside as a
// user works it: clicks and keys go in through SendInput, and what the dialog shows is read
// back from its list boxes through the window tree. Each case gets a fresh game folder and a
// Gearhoard.exe of its own, closed again afterwards.
//
//   dialog-cases GEARHOARD.EXE WORKFOLDER [TEXT]   only the cases whose name holds TEXT
//
// Prints one line per case, PASS or FAIL with what differed; exit status 1 when any case failed,
// 2 for a wrong command line.
#include <shlobj.h>
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/cases/DialogCases.h"

namespace {

using gh::cases::Do;
using gh::cases::Step;

// How long a message to the tested program may take before it counts as hung.
constexpr UINT kReplyTimeoutMs = 5000;
constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kEndTimeoutMs = 10000;
// How long the X display may take to tell Wine where the pointer went.
constexpr DWORD kPointerSettleMs = 50;
// How long a window that a step opens (a box, the kept rosters' window) may take to show.
constexpr DWORD kWindowTimeoutMs = 5000;
// How long a drop may take before the box it tells in must be up.
constexpr DWORD kBoxGraceMs = 300;

std::string ToUtf8(std::wstring_view wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring ToWide(std::string_view utf8) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

void Print(const std::string& line) {
    const std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// A message to a window of the tested program, answered by its own thread.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kReplyTimeoutMs,
                             &result)) {
        return LB_ERR;
    }
    return static_cast<LRESULT>(result);
}

// The visible top-level windows of process `processId` with window class `className`, but
// `except`.
std::vector<HWND> WindowsOf(DWORD processId, const wchar_t* className, HWND except) {
    struct Query {
        DWORD processId;
        const wchar_t* className;
        HWND except;
        std::vector<HWND> found;
    } query{processId, className, except, {}};
    EnumWindows(
        [](HWND window, LPARAM lParam) -> BOOL {
            auto& q = *reinterpret_cast<Query*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t name[64] = L"";
            GetClassNameW(window, name, 64);
            if (owner == q.processId && window != q.except && IsWindowVisible(window) &&
                std::wstring_view(name) == q.className) {
                q.found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&query));
    return query.found;
}

std::wstring WindowText(HWND window) {
    wchar_t text[4096] = L"";
    GetWindowTextW(window, text, 4096);
    return text;
}

// A drop of `file` as the shell makes one: a DROPFILES block with the wide name after it, which
// must lie in the memory of the process that takes it, where its DragQueryFileW reads it. Its
// DragFinish cannot free a page it did not allocate; the page goes with the program, one a case.
bool PostDrop(HWND target, const std::filesystem::path& file) {
    const std::wstring name = file.wstring();
    std::vector<char> block(sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t), '\0');
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, name.c_str(), name.size() * sizeof(wchar_t));
    DWORD processId = 0;
    GetWindowThreadProcessId(target, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr) {
        return false;
    }
    void* remote =
        VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    const bool written = remote != nullptr && WriteProcessMemory(process, remote, block.data(),
                                                                 block.size(), nullptr) != 0;
    CloseHandle(process);
    return written && PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) != 0;
}

struct DialogQuery {
    DWORD processId;
    HWND found = nullptr;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM lParam) {
    auto& query = *reinterpret_cast<DialogQuery*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    wchar_t caption[64] = L"";
    GetWindowTextW(window, caption, 64);
    if (processId == query.processId && IsWindowVisible(window) &&
        std::wstring_view(caption) == L"Gearhoard" &&
        GetDlgItem(window, gh::res::kAvailableList) != nullptr) {
        query.found = window;
        return FALSE;
    }
    return TRUE;
}

// One Gearhoard.exe, started in a game folder; ended when this is destroyed.
class Program {
  public:
    Program(const std::wstring& exe, const std::filesystem::path& folder) {
        std::wstring commandLine = L"\"" + exe + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                  nullptr, folder.wstring().c_str(), &startup, &process_) != 0;
        startError_ = started_ ? 0 : GetLastError();
    }
    ~Program() {
        if (!started_) {
            return;
        }
        if (dialog_ != nullptr && IsWindow(dialog_)) {
            PostMessageW(dialog_, WM_CLOSE, 0, 0);
        }
        if (WaitForSingleObject(process_.hProcess, kEndTimeoutMs) != WAIT_OBJECT_0) {
            Print("  (Gearhoard.exe did not end on WM_CLOSE: ended by force)");
            TerminateProcess(process_.hProcess, 1);
            WaitForSingleObject(process_.hProcess, kEndTimeoutMs);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Its dialog once shown with both lists loaded; nullptr when it did not come in time.
    HWND AwaitDialog() {
        if (!started_) {
            return nullptr;
        }
        const ULONGLONG deadline = GetTickCount64() + kStartTimeoutMs;
        while (GetTickCount64() < deadline) {
            DialogQuery query{process_.dwProcessId};
            EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&query));
            if (query.found != nullptr &&
                Ask(GetDlgItem(query.found, gh::res::kInstalledList), LB_GETCOUNT) > 0) {
                dialog_ = query.found;
                return dialog_;
            }
            if (WaitForSingleObject(process_.hProcess, 50) == WAIT_OBJECT_0) {
                ended_ = true;
                return nullptr;
            }
        }
        return nullptr;
    }

    // Why AwaitDialog found no dialog, for the case's report.
    std::string WhyNoDialog() const {
        char why[96];
        if (!started_) {
            std::snprintf(why, sizeof why, "Gearhoard.exe could not be started (error %lu)",
                          static_cast<unsigned long>(startError_));
        } else if (ended_) {
            DWORD code = 0;
            GetExitCodeProcess(process_.hProcess, &code);
            std::snprintf(why, sizeof why,
                          "Gearhoard.exe ended (exit code 0x%lx) before its dialog",
                          static_cast<unsigned long>(code));
        } else {
            std::snprintf(why, sizeof why, "the dialog did not come up in %lu s",
                          static_cast<unsigned long>(kStartTimeoutMs / 1000));
        }
        return why;
    }

    // Wine now and then fails to start a process or loses it at once; a second start tells
    // such a hiccup from a program that cannot open its dialog.
    bool EndedBeforeItsDialog() const { return !started_ || ended_; }

  private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    bool ended_ = false;
    DWORD startError_ = 0;
    HWND dialog_ = nullptr;
};

INPUT KeyInput(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    const bool extended = virtualKey == VK_DELETE || virtualKey == VK_UP || virtualKey == VK_DOWN;
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

INPUT CharacterInput(wchar_t character, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = static_cast<WORD>(character);
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

INPUT MouseInput(DWORD flags, POINT at) {
    // Absolute coordinates run from 0 to 65535 across the screen; aim at the pixel's middle.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((at.x * 65536LL + 32768) / width);
    input.mi.dy = static_cast<LONG>((at.y * 65536LL + 32768) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

WORD VirtualKeyOf(gh::Key key) {
    switch (key) {
        case gh::Key::Delete:
            return VK_DELETE;
        case gh::Key::Up:
            return VK_UP;
        case gh::Key::Down:
            return VK_DOWN;
        case gh::Key::A:
            return 'A';
        case gh::Key::F:
            return 'F';
        case gh::Key::L:
            return 'L';
        case gh::Key::Z:
            return 'Z';
        case gh::Key::Y:
            return 'Y';
        case gh::Key::F1:
            return VK_F1;
        case gh::Key::F3:
            return VK_F3;
        case gh::Key::F2:
            return VK_F2;
        case gh::Key::Escape:
            return VK_ESCAPE;
        case gh::Key::Enter:
            return VK_RETURN;
        case gh::Key::Other:
            break;
    }
    return 0;
}

// Gearhoard.exe's dialog worked from outside.
class WineDriver : public gh::cases::IDialogDriver {
  public:
    WineDriver(std::wstring exe, std::filesystem::path folder)
        : exe_(std::move(exe)), folder_(std::move(folder)) {}

    // Starts Gearhoard.exe in the folder; false when its dialog did not come up.
    bool Open() {
        program_ = std::make_unique<Program>(exe_, folder_);
        dialog_ = program_->AwaitDialog();
        if (dialog_ == nullptr && program_->EndedBeforeItsDialog()) {
            Print("  (" + program_->WhyNoDialog() + ": started again)");
            program_ = std::make_unique<Program>(exe_, folder_);
            dialog_ = program_->AwaitDialog();
        }
        if (dialog_ == nullptr) {
            whyNoDialog_ = program_->WhyNoDialog();
            return false;
        }
        GetWindowThreadProcessId(dialog_, &processId_);
        // The pointer over the dialog keeps Wine's window active without a window manager.
        RECT r;
        GetWindowRect(dialog_, &r);
        SetCursorPos(r.left + 8, r.top + 8);
        SetForegroundWindow(dialog_);
        Settle();
        return true;
    }

    const std::string& WhyNoDialog() const { return whyNoDialog_; }

    bool Do(const Step& step) override {
        if (!IsWindow(dialog_)) {
            return false;
        }
        SetForegroundWindow(dialog_);
        switch (step.what) {
            case Do::Click:
                return ClickRow(step.control, step.row, 0, 1);
            case Do::ShiftClick:
                return ClickRow(step.control, step.row, VK_SHIFT, 1);
            case Do::CtrlClick:
                return ClickRow(step.control, step.row, VK_CONTROL, 1);
            case Do::DoubleClick:
                return ClickRow(step.control, step.row, 0, 2);
            case Do::Press:
                return Press(step.control);
            case Do::Key:
                return Key(step);
            case Do::Type:
                return Focus(step.control) && Type(step.text);
            case Do::FindText:
                return FindBoxOpen() && Type(step.text);
            case Do::FilterText: {
                const int box = gh::FilterBoxPlace(step.control).id;
                if (!Focus(box)) {
                    return false;
                }
                Ask(GetDlgItem(dialog_, box), EM_SETSEL, 0, -1);
                return Type(step.text);
            }
            case Do::Drop:
                return Drop(step.control, step.text);
            case Do::ChooseEarlier:
                return ChooseEarlier(step.row);
            case Do::KeepNamed:
                return KeepNamed(step.text);
            case Do::ChooseNamed:
                return ChooseNamed(step.row);
            case Do::ShowPictures:
                // As the window menu's item sends it.
                PostMessageW(dialog_, WM_SYSCOMMAND, gh::res::kShowPicturesCommand, 0);
                Settle();
                return true;
            case Do::RemoveDuplicates:
                return RemoveDuplicates();
            case Do::PutFile:
                return false;  // RunCase's own
            case Do::Reopen:
                // "Can" ends the program; the next one starts in the same folder.
                if (!Press(step.control)) {
                    return false;
                }
                program_.reset();
                return Open();
        }
        return false;
    }

    std::vector<std::string> Rows(int listId) override {
        HWND list = GetDlgItem(dialog_, listId);
        std::vector<std::string> rows;
        const LRESULT count = Ask(list, LB_GETCOUNT);
        for (LRESULT row = 0; row < count; ++row) {
            const LRESULT length = Ask(list, LB_GETTEXTLEN, static_cast<WPARAM>(row));
            std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
            const LRESULT copied = Ask(list, LB_GETTEXT, static_cast<WPARAM>(row),
                                       reinterpret_cast<LPARAM>(text.data()));
            text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
            rows.push_back(ToUtf8(text));
        }
        return rows;
    }

    // Row by row: LB_GETSELITEMS fills a buffer, which need not cross into another process.
    std::vector<int> SelectedRows(int listId) override {
        HWND list = GetDlgItem(dialog_, listId);
        std::vector<int> rows;
        const LRESULT count = Ask(list, LB_GETCOUNT);
        for (LRESULT row = 0; row < count; ++row) {
            if (Ask(list, LB_GETSEL, static_cast<WPARAM>(row)) > 0) {
                rows.push_back(static_cast<int>(row));
            }
        }
        return rows;
    }

    int FocusedRow(int listId) override {
        const LRESULT row = Ask(GetDlgItem(dialog_, listId), LB_GETCARETINDEX);
        return row == LB_ERR ? -1 : static_cast<int>(row);
    }

    bool FindBoxOpen() override {
        HWND box = GetDlgItem(dialog_, gh::res::kFindBox);
        return box != nullptr && IsWindowVisible(box);
    }

    bool DialogOpen() override { return IsWindow(dialog_) && IsWindowVisible(dialog_); }

    // Both frames lie inside the client area only once the dialog has grown for them.
    bool PicturesShown() override {
        RECT client;
        GetClientRect(dialog_, &client);
        for (const int id : {gh::res::kInstalledPreview, gh::res::kAvailablePreview}) {
            RECT frame;
            if (!GetWindowRect(GetDlgItem(dialog_, id), &frame)) {
                return false;
            }
            MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&frame), 2);
            if (frame.bottom > client.bottom) {
                return false;
            }
        }
        return true;
    }

    std::vector<std::string> Told() override {
        CloseBoxes(0);
        return told_;
    }

  private:
    // Waits until the dialog has taken every input sent to it. A thread paints only once no
    // sent, posted or input message is left in its queue: a spot of the dialog made invalid after
    // the input is valid again once all of it was taken.
    void Settle() {
        const RECT spot{0, 0, 1, 1};
        InvalidateRect(dialog_, &spot, FALSE);
        const ULONGLONG deadline = GetTickCount64() + kReplyTimeoutMs;
        while (IsWindow(dialog_) && GetUpdateRect(dialog_, nullptr, FALSE) &&
               GetTickCount64() < deadline) {
            Sleep(10);
        }
    }

    bool Send(std::vector<INPUT> inputs) {
        const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        Settle();
        return sent == inputs.size();
    }

    bool ClickAt(POINT at, WORD modifier, int clicks) {
        // The pointer goes there first, on its own: Wine follows it on the X display, and the
        // events that come back from there can lose a modifier key pressed meanwhile.
        if (!Send({MouseInput(0, at)})) {
            return false;
        }
        Sleep(kPointerSettleMs);
        Settle();
        std::vector<INPUT> inputs;
        if (modifier != 0) {
            inputs.push_back(KeyInput(modifier, false));
        }
        for (int i = 0; i < clicks; ++i) {
            inputs.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN, at));
            inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP, at));
        }
        if (modifier != 0) {
            inputs.push_back(KeyInput(modifier, true));
        }
        return Send(inputs);
    }

    bool ClickRow(int listId, int row, WORD modifier, int clicks) {
        return ClickRowOf(GetDlgItem(dialog_, listId), row, modifier, clicks);
    }

    bool ClickRowOf(HWND list, int row, WORD modifier, int clicks) {
        RECT r;
        RECT client;
        GetClientRect(list, &client);
        if (Ask(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r)) ==
            LB_ERR) {
            return false;
        }
        if (r.top < client.top || r.bottom > client.bottom) {
            Ask(list, LB_SETTOPINDEX, static_cast<WPARAM>(row));
            Ask(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        }
        MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
        return ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, modifier, clicks);
    }

    bool Press(int buttonId) { return PressIn(dialog_, buttonId); }

    bool PressIn(HWND window, int buttonId) {
        HWND button = GetDlgItem(window, buttonId);
        RECT r;
        if (button == nullptr || !GetWindowRect(button, &r)) {
            return false;
        }
        return ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 0, 1);
    }

    bool Focus(int controlId) {
        HWND control = GetDlgItem(dialog_, controlId);
        if (control == nullptr || !IsWindowVisible(control)) {
            return false;
        }
        PostMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
        Settle();
        return true;
    }

    bool Key(const Step& step) {
        const WORD key = VirtualKeyOf(step.key.key);
        if (key == 0 || !Focus(step.control)) {
            return false;
        }
        std::vector<WORD> held;
        if (step.key.ctrl) {
            held.push_back(VK_CONTROL);
        }
        if (step.key.shift) {
            held.push_back(VK_SHIFT);
        }
        if (step.key.alt) {
            held.push_back(VK_MENU);
        }
        std::vector<INPUT> inputs;
        for (const WORD modifier : held) {
            inputs.push_back(KeyInput(modifier, false));
        }
        inputs.push_back(KeyInput(key, false));
        inputs.push_back(KeyInput(key, true));
        for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier) {
            inputs.push_back(KeyInput(*modifier, true));
        }
        return Send(inputs);
    }

    bool Type(const char* utf8) {
        std::vector<INPUT> inputs;
        for (const wchar_t character : ToWide(utf8)) {
            inputs.push_back(CharacterInput(character, false));
            inputs.push_back(CharacterInput(character, true));
        }
        return Send(inputs);
    }

    // Reads and closes each box of the program's standing (the system's message boxes and our
    // questions are dialogs of the system's class), waiting up to `graceMs` for the first.
    void CloseBoxes(DWORD graceMs) {
        const ULONGLONG deadline = GetTickCount64() + graceMs;
        for (;;) {
            std::vector<HWND> boxes;
            for (HWND window : WindowsOf(processId_, L"#32770", dialog_)) {
                if (WindowText(window) == L"Gearhoard" ||
                    WindowText(window) == L"About Gearhoard") {
                    boxes.push_back(window);
                }
            }
            if (boxes.empty()) {
                if (GetTickCount64() >= deadline) {
                    return;
                }
                Sleep(20);
                continue;
            }
            for (HWND box : boxes) {
                std::wstring text = WindowText(box) + L"\n";
                for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
                     child = GetWindow(child, GW_HWNDNEXT)) {
                    wchar_t name[32] = L"";
                    GetClassNameW(child, name, 32);
                    if (std::wstring_view(name) == L"Static") {
                        text += WindowText(child) + L"\n";
                    }
                }
                told_.push_back(ToUtf8(text));
                // What Escape gives: OK for a message, the answer that loses nothing for a
                // question.
                PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            }
            Settle();
            Sleep(kPointerSettleMs);
        }
    }

    bool Drop(int listId, const char* file) {
        std::filesystem::path path = folder_ / std::filesystem::u8path(file);
        if (!PostDrop(GetDlgItem(dialog_, listId), path.make_preferred())) {
            return false;
        }
        Settle();
        CloseBoxes(kBoxGraceMs);
        return true;
    }

    // The window of ours captioned `caption` once it shows; nullptr when it does not in time.
    HWND AwaitWindow(const wchar_t* caption) {
        const ULONGLONG deadline = GetTickCount64() + kWindowTimeoutMs;
        while (GetTickCount64() < deadline) {
            for (HWND found : WindowsOf(processId_, L"#32770", dialog_)) {
                if (WindowText(found) == caption) {
                    return found;
                }
            }
            Sleep(20);
        }
        return nullptr;
    }

    // Whether `window` closes in time.
    bool AwaitClosing(HWND window) {
        const ULONGLONG closing = GetTickCount64() + kWindowTimeoutMs;
        while (IsWindow(window) && IsWindowVisible(window) && GetTickCount64() < closing) {
            Sleep(20);
        }
        Settle();
        return !IsWindow(window) || !IsWindowVisible(window);
    }

    // "Named rosters…" from the window menu; in its window "Keep current as…", the name typed
    // into the prompt and "Ok", then "Close".
    bool KeepNamed(const char* name) {
        PostMessageW(dialog_, WM_SYSCOMMAND, gh::res::kNamedRostersCommand, 0);
        HWND window = AwaitWindow(L"Named rosters");
        if (window == nullptr) {
            return false;
        }
        SetForegroundWindow(window);
        HWND list = GetDlgItem(window, gh::res::kNamedRostersList);
        const LRESULT before = Ask(list, LB_GETCOUNT);
        if (!PressIn(window, gh::res::kKeepCurrentButton)) {
            return false;
        }
        HWND prompt = AwaitWindow(L"Keep current as");
        if (prompt == nullptr) {
            return false;
        }
        SetForegroundWindow(prompt);
        // A click in its box (empty as it opens) keeps the pointer over the prompt, where the
        // keys then go.
        RECT box;
        if (!GetWindowRect(GetDlgItem(prompt, gh::res::kNamePromptText), &box) ||
            !ClickAt({(box.left + box.right) / 2, (box.top + box.bottom) / 2}, 0, 1) ||
            !Type(name) || !PressIn(prompt, gh::res::kOkCommand) || !AwaitClosing(prompt) ||
            Ask(list, LB_GETCOUNT) != before + 1) {
            return false;
        }
        SetForegroundWindow(window);
        return PressIn(window, gh::res::kCancelCommand) && AwaitClosing(window);
    }

    // "Named rosters…" from the window menu; in its window a click on the row and on "Put in
    // place".
    bool ChooseNamed(int row) {
        PostMessageW(dialog_, WM_SYSCOMMAND, gh::res::kNamedRostersCommand, 0);
        HWND window = AwaitWindow(L"Named rosters");
        if (window == nullptr) {
            return false;
        }
        SetForegroundWindow(window);
        return ClickRowOf(GetDlgItem(window, gh::res::kNamedRostersList), row, 0, 1) &&
               PressIn(window, gh::res::kOkCommand) && AwaitClosing(window);
    }

    // "Earlier rosters…" from the window menu; in its window a click on the row and on "Put in
    // place".
    bool ChooseEarlier(int row) {
        PostMessageW(dialog_, WM_SYSCOMMAND, gh::res::kEarlierRostersCommand, 0);
        HWND window = nullptr;
        const ULONGLONG deadline = GetTickCount64() + kWindowTimeoutMs;
        while (window == nullptr && GetTickCount64() < deadline) {
            for (HWND found : WindowsOf(processId_, L"#32770", dialog_)) {
                if (WindowText(found) == L"Earlier rosters") {
                    window = found;
                }
            }
            Sleep(20);
        }
        if (window == nullptr) {
            return false;
        }
        SetForegroundWindow(window);
        if (!ClickRowOf(GetDlgItem(window, gh::res::kEarlierRostersList), row, 0, 1) ||
            !PressIn(window, gh::res::kOkCommand)) {
            return false;
        }
        const ULONGLONG closing = GetTickCount64() + kWindowTimeoutMs;
        while (IsWindow(window) && IsWindowVisible(window) && GetTickCount64() < closing) {
            Sleep(20);
        }
        Settle();
        return !IsWindow(window) || !IsWindowVisible(window);
    }

    // "Remove exact duplicates…" from the window menu; in its question a click on "Move them",
    // the first answer.
    bool RemoveDuplicates() {
        PostMessageW(dialog_, WM_SYSCOMMAND, gh::res::kRemoveDuplicatesCommand, 0);
        constexpr int kFirstAnswerId = 100;
        HWND box = nullptr;
        const ULONGLONG deadline = GetTickCount64() + kWindowTimeoutMs;
        while (box == nullptr && GetTickCount64() < deadline) {
            for (HWND found : WindowsOf(processId_, L"#32770", dialog_)) {
                if (WindowText(found) == L"Gearhoard" && GetDlgItem(found, kFirstAnswerId)) {
                    box = found;
                }
            }
            Sleep(20);
        }
        if (box == nullptr || WindowText(GetDlgItem(box, kFirstAnswerId)) != L"Move them") {
            return false;
        }
        SetForegroundWindow(box);
        if (!PressIn(box, kFirstAnswerId)) {
            return false;
        }
        const ULONGLONG closing = GetTickCount64() + kWindowTimeoutMs;
        while (IsWindow(box) && IsWindowVisible(box) && GetTickCount64() < closing) {
            Sleep(20);
        }
        Settle();
        return !IsWindow(box) || !IsWindowVisible(box);
    }

    std::wstring exe_;
    std::filesystem::path folder_;
    std::unique_ptr<Program> program_;
    HWND dialog_ = nullptr;
    DWORD processId_ = 0;
    std::string whyNoDialog_;
    std::vector<std::string> told_;
};

// "" when the case came out as expected.
std::string RunOne(const gh::cases::DialogCase& dialogCase, const std::wstring& exe,
                   const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    gh::cases::WriteCaseGame(folder);
    WineDriver driver(exe, folder);
    if (!driver.Open()) {
        return driver.WhyNoDialog();
    }
    return gh::cases::RunCase(dialogCase, driver, folder);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc != 3 && argc != 4) {
        std::fputs("usage: dialog-cases GEARHOARD.EXE WORKFOLDER [TEXT]\n", stderr);
        return 2;
    }
    const std::wstring exe = argv[1];
    const std::filesystem::path work = argv[2];
    const std::string only = argc == 4 ? ToUtf8(argv[3]) : "";
    int failed = 0;
    int number = 0;
    const ULONGLONG started = GetTickCount64();
    for (const gh::cases::DialogCase& dialogCase : gh::cases::DialogCases()) {
        if (std::string_view(dialogCase.name).find(only) == std::string_view::npos) {
            continue;
        }
        const ULONGLONG caseStarted = GetTickCount64();
        const std::filesystem::path folder = work / ("case-" + std::to_string(++number));
        std::string differed;
        try {
            differed = RunOne(dialogCase, exe, folder);
        } catch (const std::exception& error) {
            differed = std::string("could not run: ") + error.what();
        }
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, " (%.1f s)",
                      static_cast<double>(GetTickCount64() - caseStarted) / 1000.0);
        if (differed.empty()) {
            Print(std::string("PASS ") + dialogCase.name + seconds);
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        } else {
            ++failed;
            std::string flat = differed;
            std::replace(flat.begin(), flat.end(), '\n', ';');
            Print(std::string("FAIL ") + dialogCase.name + seconds + ": " + flat);
        }
    }
    char summary[96];
    std::snprintf(summary, sizeof summary, "dialog-cases: %d of %d failed, %.1f s in all", failed,
                  number, static_cast<double>(GetTickCount64() - started) / 1000.0);
    Print(summary);
    return failed == 0 ? 0 : 1;
}
