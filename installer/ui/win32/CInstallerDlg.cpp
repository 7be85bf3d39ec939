/*
 * Connects one modal Win32 dialog to an InstallerDialog: window messages go in, and its requests
 * come back through the IDialogHost methods. DoModal passes `this` through the dialog's creation
 * to DialogProc, and WM_INITDIALOG then builds the views, the InstallerDialog that refers to them
 * and the message filter, in that order. From then on, keys, characters and drops posted to the
 * lists come through the filter to OnInputMessage, and other messages through OnMessage; both end
 * in m_dialog. Handlers that may change the lists hold a PauseListDrawing result while m_dialog
 * works.
 */
#include "ui/win32/CInstallerDlg.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/win32/AccessibleNames.h"
#include "ui/win32/CAboutDlg.h"
#include "ui/win32/DialogDpiScaling.h"
#include "ui/win32/DroppedFiles.h"
#include "ui/win32/EarlierRostersWindow.h"
#include "ui/win32/KeyTranslation.h"
#include "ui/win32/NamedRostersWindow.h"
#include "ui/win32/ProgressWindow.h"
#include "ui/win32/QuestionBox.h"
#include "ui/win32/RedrawPause.h"
#include "ui/win32/UserChoices.h"
#include "ui/win32/WindowMenu.h"
#include "ui/win32/dialogkit/TemplateBytes.h"
#include "ui/win32/dialogkit/WideText.h"
#include "zip/LibarchiveZip.h"

namespace gh::win32 {

namespace {

// Posted when the dialog is shown, to arrive once it is on screen.
constexpr UINT kShownMessage = WM_APP;

// The pointer leads into the template's own list, so the caller frees nothing. The first control
// with the id wins, and an id the template lacks gives null, which OnCommand takes as "not ours".
const dialogkit::ControlTemplate* FindControl(int id) {
    for (const dialogkit::ControlTemplate& control : InstallerDialogTemplate().controls) {
        if (control.id == id) {
            return &control;
        }
    }
    return nullptr;
}

// What a control's notification code means for a control of its kind.
bool ToNotification(dialogkit::ControlKind kind, int code, Notification& notification) {
    // The kind has to be looked at first, as the codes overlap: 1 is LBN_SELCHANGE from a list box
    // but BN_PAINT from a button.
    if (kind == dialogkit::ControlKind::ListBox) {
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
            notification = code == LBN_SELCHANGE ? Notification::SelectionChanged
                                                 : Notification::DoubleClicked;
            return true;
        }
        return false;
    }
    // Set even when the code is no click, so the caller may use it only after a true result.
    notification = Notification::Clicked;
    return code == BN_CLICKED;
}

}  // namespace

// Only keeps the folder: there is no window, and no m_dialog, until DoModal runs.
CInstallerDlg::CInstallerDlg(std::filesystem::path gameFolder) : m_folder(std::move(gameFolder)) {}

// Members go in reverse order of declaration: the message filter first, and m_dialog before the
// views and cans it was given by reference. Keep that order in the header.
CInstallerDlg::~CInstallerDlg() = default;

// Returns what EndDialog was given, IDOK or IDCANCEL, once the dialog is closed. `bytes` and this
// object must outlive the call: the window is made from the one and keeps a pointer to the other.
INT_PTR CInstallerDlg::DoModal() {
    const dialogkit::TemplateBytes bytes(InstallerDialogTemplate(), res::kMainIcon);
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), bytes.Get(), nullptr, DialogProc,
                                   reinterpret_cast<LPARAM>(this));
}

// Messages sent before WM_INITDIALOG, WM_SETFONT for one, find DWLP_USER still null and are left
// to the dialog manager. Storing the pointer and m_hWnd comes before OnInitDialog, whose own calls
// send messages back here.
INT_PTR CALLBACK CInstallerDlg::DialogProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* dialog = reinterpret_cast<CInstallerDlg*>(lParam);
        dialog->m_hWnd = window;
        return dialog->OnInitDialog();
    }
    auto* dialog = reinterpret_cast<CInstallerDlg*>(GetWindowLongPtrW(window, DWLP_USER));
    return dialog != nullptr ? dialog->OnMessage(message, wParam, lParam) : FALSE;
}

// TRUE tells the dialog manager that the message is dealt with, FALSE leaves it the default
// handling. WM_QUERYDRAGICON is one of the few messages whose result is the returned value itself,
// so the icon goes back directly.
INT_PTR CInstallerDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SYSCOMMAND:
            return OnSysCommand(static_cast<UINT>(wParam)) ? TRUE : FALSE;
        case WM_PAINT:
            return OnPaint() ? TRUE : FALSE;
        case WM_QUERYDRAGICON:
            return reinterpret_cast<INT_PTR>(OnQueryDragIcon());
        case WM_SHOWWINDOW:
            // Minimizing and restoring (a status in lParam) are no new showing: edits stay.
            if (lParam == 0) {
                OnShowWindow(wParam != FALSE);
            }
            return FALSE;
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        case WM_INITMENU:
        case WM_INITMENUPOPUP:
            // The high word of WM_INITMENUPOPUP's lParam is nonzero for the window menu; other
            // popups need no update. The entries are brought up to date just before the menu is
            // seen.
            if (message == WM_INITMENU || HIWORD(lParam) != 0) {
                UpdateWindowMenuItems(GetSystemMenu(m_hWnd, FALSE), m_dialog->MenuEntries());
            }
            return FALSE;
        case WM_DROPFILES:
            OnDropFiles(reinterpret_cast<HDROP>(wParam));
            return TRUE;
        case WM_DESTROY:
            // Unhooks while the window still exists, as the filter's callback leads to this object
            // and its window.
            m_pKeyFilter.reset();
            return FALSE;
        case kShownMessage:
            // A message box then has the visible dialog as its owner and stands over it.
            m_dialog->OnShown();
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CInstallerDlg::OnInitDialog() {
    // Made by the dialog manager in the template's order, before anything changes the order.
    for (HWND child = GetWindow(m_hWnd, GW_CHILD);
         child != nullptr && m_controls.size() < InstallerDialogTemplate().controls.size();
         child = GetWindow(child, GW_HWNDNEXT)) {
        m_controls.push_back(child);
    }
    // LoadIconW gives the standard large size; the small icon is asked for in the system's
    // small-icon size, so it need not be shrunk from the large one.
    HINSTANCE instance = GetModuleHandleW(nullptr);
    m_hIcon = LoadIconW(instance, MAKEINTRESOURCEW(res::kMainIcon));
    m_hSmallIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(res::kMainIcon),
                                                 IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), 0));
    SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon));

    // Screen readers read these names where the window text says little (">", a list box).
    NameControls(m_hWnd, InstallerDialogTemplate());
    const auto item = [this](int id) { return GetDlgItem(m_hWnd, id); };
    m_pInstalledCan = std::make_unique<CCarCan>(item(res::kInstalledPreview));
    m_pAvailableCan = std::make_unique<CCarCan>(item(res::kAvailablePreview));
    // The callback reads m_dialog when it runs, not when it is made, so it can be set up before
    // m_dialog exists. It must not run before m_dialog is assigned below.
    m_pAvailableView = std::make_unique<ListBoxView>(
        item(res::kAvailableList), [this] { m_dialog->ShowSelection(res::kAvailableList); });
    m_pInstalledView = std::make_unique<ListBoxView>(
        item(res::kInstalledList), [this] { m_dialog->ShowSelection(res::kInstalledList); });
    m_pAvailableText = std::make_unique<DescriptionBox>(item(res::kAvailableDescription));
    m_pInstalledText = std::make_unique<DescriptionBox>(item(res::kInstalledDescription));
    // Takes references to the six objects above, so they have to exist by now and stay in place as
    // long as m_dialog does.
    m_dialog = std::make_unique<InstallerDialog>(
        m_folder, static_cast<IDialogHost&>(*this),
        DialogControls{*m_pAvailableView, *m_pInstalledView, *m_pAvailableText, *m_pInstalledText,
                       *m_pAvailableCan, *m_pInstalledCan});
    m_dialog->OpenZipsWith(OpenZipWithLibarchive());
    m_pFindBox = std::make_unique<FindBox>(m_hWnd);
    m_pKeyFilter = std::make_unique<DialogMessageFilter>(
        [this](const MSG& message) { return OnInputMessage(message); });
    AddWindowMenuItems(GetSystemMenu(m_hWnd, FALSE), m_dialog->MenuEntries());
    // A drop on a list reaches the list, one elsewhere the dialog: both are taken alike.
    for (HWND window : {m_hWnd, item(res::kAvailableList), item(res::kInstalledList)}) {
        AcceptDroppedFiles(window);
    }

    ApplyTabOrder();
    // After the tab order, which each box joins just before its list.
    m_pFilterBoxes = std::make_unique<FilterBoxes>(m_hWnd);
    // The focus starts on "Ok", not on the first tab stop.
    SetFocus(item(res::kSaveButton));
    return FALSE;  // the focus is set
}

void CInstallerDlg::ApplyTabOrder() {
    // Tab follows the z-order of the controls.
    HWND previous = HWND_TOP;
    // Each control goes directly behind the one before it: ids A, B, C end up at the top of the
    // z-order as A, B, C. Each id needs a control, since a null handle equals HWND_TOP and would
    // send the next one to the front.
    for (const int id : InstallerTabOrder()) {
        HWND control = GetDlgItem(m_hWnd, id);
        SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control;
    }
}

// The hook sees the messages of every modal dialog loop on this thread, so those for other windows
// are let through. So are those that come while the dialog is disabled by a box above it, or
// before m_dialog is made.
bool CInstallerDlg::OnInputMessage(const MSG& message) {
    if (m_dialog == nullptr || !IsWindowEnabled(m_hWnd) ||
        (message.hwnd != m_hWnd && !IsChild(m_hWnd, message.hwnd))) {
        return false;
    }
    // Only a direct child counts as the focused control. For a message to the dialog itself, or to
    // a window inside a control, the id is kNoId.
    const int focusedId =
        GetParent(message.hwnd) == m_hWnd ? GetDlgCtrlID(message.hwnd) : dialogkit::kNoId;
    switch (message.message) {
        case WM_DROPFILES:
            // Posted to a list, whose own window procedure would leave it.
            OnDropFiles(reinterpret_cast<HDROP>(message.wParam));
            return true;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // A new press of Alt starts afresh, so a chord taken earlier cannot swallow this
            // press's release.
            if (message.wParam == VK_MENU) {
                m_bAltChordTaken = false;
            }
            const KeyPress key = ToKeyPress(message.wParam);
            if (key.key == Key::Other) {
                return false;
            }
            const RedrawPause pause = PauseListDrawing();
            if (!m_dialog->OnKey(focusedId, key)) {
                return false;
            }
            // Stays set for the rest of the hold: with Alt down, one taken key is enough, even if
            // the next is not taken.
            m_bAltChordTaken = m_bAltChordTaken || key.alt;
            return true;
        }
        case WM_SYSKEYUP:
            if (message.wParam == VK_MENU && m_bAltChordTaken) {
                m_bAltChordTaken = false;
                return true;
            }
            return false;
        case WM_CHAR:
            // The list box's own type-ahead would jump a second time.
            if (focusedId == res::kAvailableList || focusedId == res::kInstalledList) {
                // A character with no counterpart in the game's text goes on to the list box, as
                // does one OnCharacter declines.
                if (const std::optional<char> typed = TypedGameChar(message.wParam)) {
                    const RedrawPause pause = PauseListDrawing();
                    return m_dialog->OnCharacter(focusedId, *typed, GetTickCount64());
                }
            }
            return false;
        default:
            return false;
    }
}

void CInstallerDlg::OnShowWindow(bool show) {
    {
        // The block ends the pause before the message is posted. WM_SHOWWINDOW comes before the
        // window is visible, so OnShown is left to a posted message; hiding posts none.
        const RedrawPause pause = PauseListDrawing();
        m_dialog->OnShowWindow(show);
    }
    if (show) {
        PostMessageW(m_hWnd, kShownMessage, 0, 0);
    }
}

void CInstallerDlg::OnDropFiles(HDROP drop) {
    // Taken before the check below because this also releases the drop, which must happen even
    // when the files are ignored.
    const std::vector<std::filesystem::path> files = TakeDroppedFiles(drop);
    // A box of ours is up (the dialog disabled): the drop waits for no answer and is let go.
    if (!IsWindowEnabled(m_hWnd)) {
        return;
    }
    const RedrawPause pause = PauseListDrawing();
    m_dialog->OnDropFiles(files);
}

bool CInstallerDlg::OnCommand(int id, int code) {
    if (id == res::kFindBox) {
        // EN_CHANGE also comes when the program itself sets the text; while Filling() is true the
        // change is not passed on as typing. Other codes from the box are taken here too and go no
        // further.
        if (code == EN_CHANGE && !m_pFindBox->Filling()) {
            const RedrawPause pause = PauseListDrawing();
            m_dialog->OnFindText(m_pFindBox->Text());
        }
        return true;
    }
    // ListOf gives 0 for an id that is no filter box, and the command goes on to the checks below.
    if (const int listId = FilterBoxes::ListOf(id)) {
        if (code == EN_CHANGE && !m_pFilterBoxes->Filling()) {
            const RedrawPause pause = PauseListDrawing();
            m_dialog->OnFilterText(listId, m_pFilterBoxes->Text(listId));
        }
        return true;
    }
    const RedrawPause pause = PauseListDrawing();
    // Enter with no default button and Escape or the close box give the system's commands.
    if (id == IDOK || id == IDCANCEL) {
        // Escape, for example, arrives as IDCANCEL with code 0, which is BN_CLICKED, and acts as a
        // click on kCancelButton.
        return code == BN_CLICKED &&
               m_dialog->OnCommand(id == IDOK ? res::kSaveButton : res::kCancelButton,
                                   Notification::Clicked);
    }
    const dialogkit::ControlTemplate* control = FindControl(id);
    Notification notification{};
    // The order of the tests matters: `control` is checked before its kind is read, and
    // `notification` is used only once ToNotification has accepted the code.
    return control != nullptr && ToNotification(control->kind, code, notification) &&
           m_dialog->OnCommand(id, notification);
}

bool CInstallerDlg::OnSysCommand(UINT id) {
    const RedrawPause pause = PauseListDrawing();
    return m_dialog->OnSysCommand(static_cast<int>(id));
}

// The caller must keep the result in a named local: the pause lasts as long as that object, so an
// unnamed one would end before the work begins.
RedrawPause CInstallerDlg::PauseListDrawing() const {
    return RedrawPause(
        {GetDlgItem(m_hWnd, res::kAvailableList), GetDlgItem(m_hWnd, res::kInstalledList)});
}

bool CInstallerDlg::OnPaint() {
    // Only a minimized window draws its icon here; otherwise false leaves the painting to the
    // dialog manager, with no BeginPaint called.
    if (!IsIconic(m_hWnd)) {
        return false;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(m_hWnd, &client);
    // Centres the icon, with an odd pixel rounded up: a client width of 37 and an icon of 32 give
    // (37 - 32 + 1) / 2 = 3.
    const int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, m_hIcon);
    EndPaint(m_hWnd, &paint);
    return true;
}

void CInstallerDlg::ReportFileError(std::string_view headline, const FileError& error) {
    ReportFileErrorBox(m_hWnd, headline, error);
}

std::size_t CInstallerDlg::Ask(const Question& question) {
    return AskQuestion(m_hWnd, question);
}

void CInstallerDlg::Tell(std::string_view headline, std::string_view detail) {
    TellBox(m_hWnd, headline, detail);
}

void CInstallerDlg::RunEarlierRosters(EarlierRostersForm& form) {
    RunEarlierRostersWindow(m_hWnd, form);
}

void CInstallerDlg::RunNamedRosters(NamedRostersForm& form) {
    RunNamedRostersWindow(m_hWnd, form);
}

// The title is copied into a string, as a view's text may be gone before the window is. The caller
// owns the window.
std::unique_ptr<IProgress> CInstallerDlg::ShowProgress(std::string_view title) {
    return std::make_unique<ProgressWindow>(m_hWnd, std::string(title));
}

void CInstallerDlg::ShowAbout() {
    CAboutDlg(m_hWnd).DoModal();
}

// The system only marks the dialog as ending, so the current handler still runs to its end before
// DoModal returns. The leading `::` is needed, or the method would call itself.
void CInstallerDlg::EndDialog(DialogResult result) {
    ::EndDialog(m_hWnd, result == DialogResult::Ok ? IDOK : IDCANCEL);
}

void CInstallerDlg::OpenFindBox(int listId) {
    m_pFindBox->Open(listId);
}

void CInstallerDlg::CloseFindBox(int listId) {
    m_pFindBox->Close(listId);
}

void CInstallerDlg::ShowFilterBox(int listId, bool shown) {
    m_pFilterBoxes->Show(listId, shown);
}

// WM_NEXTDLGCTL rather than SetFocus, so the dialog manager also moves the default button's
// border. TRUE says that wParam is a window handle, not a direction.
void CInstallerDlg::FocusControl(int controlId) {
    SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(m_hWnd, controlId)),
                 TRUE);
}

// Both templates must list the same controls in the same order, as m_controls[i] is placed by
// entry i of either. The controls move first, then the window is sized around them.
void CInstallerDlg::ShowPictures(bool shown) {
    const dialogkit::DialogTemplate& layout =
        shown ? InstallerPicturesTemplate() : InstallerDialogTemplate();
    for (std::size_t i = 0; i < m_controls.size() && i < layout.controls.size(); ++i) {
        const dialogkit::ControlTemplate& control = layout.controls[i];
        // MapDialogUnits converts edges, not sizes: x = 7 with cx = 50 goes in as left 7 and right
        // 57, and the pixel width is taken from the difference afterwards.
        RECT place{control.x, control.y, control.x + control.cx, control.y + control.cy};
        MapDialogUnits(m_hWnd, place);
        // A picture frame keeps its picture's size whatever it is given.
        SetWindowPos(m_controls[i], nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The filter boxes are not in m_controls, so they are laid out separately, once the template's
    // controls are in place.
    m_pFilterBoxes->LayOut();
    RECT client{0, 0, layout.cx, layout.cy};
    MapDialogUnits(m_hWnd, client);
    // Never cut a frame off below, should a picture come out higher than its place.
    for (int id : {res::kInstalledPreview, res::kAvailablePreview}) {
        RECT frame;
        if (shown && GetWindowRect(GetDlgItem(m_hWnd, id), &frame) != FALSE) {
            // Both corners go from screen to client coordinates. With a client bottom of 400, a
            // frame ending at 410 raises it to 410, and one ending at 390 changes nothing.
            MapWindowPoints(HWND_DESKTOP, m_hWnd, reinterpret_cast<POINT*>(&frame), 2);
            client.bottom = std::max(client.bottom, frame.bottom);
        }
    }
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    // Grows the client area by the borders and caption, so left and top turn negative: with
    // 8-pixel borders 0..600 becomes -8..608, and right - left gives the full width of 616.
    AdjustWindowRectEx(&client, style, FALSE, exStyle);
    SetWindowPos(m_hWnd, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_hWnd, nullptr, TRUE);
    m_pAvailableCan->KeepDrawn(shown);
    m_pInstalledCan->KeepDrawn(shown);
}

std::optional<bool> CInstallerDlg::OldChoice(std::string_view name) {
    return ReadOldUserChoice(name);
}

}  // namespace gh::win32
