/*
 * Shows the launcher on Windows as a single layered popup that draws its own picture and labels
 * instead of using child windows. Show creates the window and the labels, and from then on
 * WindowProc hands messages to Handle. Mouse positions become label indexes in LabelAt, pass
 * through m_pointer, and reach m_handlers as enter, leave and click; the handlers answer through
 * the overrides at the end. Fonts, label bounds and the painted picture all follow m_dpi, so it
 * has to be current before ScaleLabels or Paint runs.
 */
#include "win32/LauncherWindow.h"

#include <mmsystem.h>
#include <shellapi.h>

#include "fileio/CodePage.h"
#include "form/FormScaling.h"
#include "form/LabelSizing.h"
#include "ui/win32/dialogkit/ScreenDpi.h"
#include "win32/ResourceIds.h"

namespace {

const wchar_t kClassName[] = L"TLauncher";

std::wstring Wide(std::string_view text) {
    return gh::Windows1252ToWide(text);
}

COLORREF ToColorRef(launcher::Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

// The low word is x and the high word is y. A low word of 0xFFFB gives x = -5; without the cast to
// short it would be 65531.
POINT PointOf(LPARAM lParam) {
    // Coordinates are signed: a captured pointer left or above the window is negative.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

HFONT CreateLabelFont(const launcher::FontDescription& described) {
    // A negative height asks for the height of the characters, as the description gives it.
    return CreateFontW(-described.height, 0, 0, 0, described.bold ? FW_BOLD : FW_NORMAL, FALSE,
                       FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, Wide(described.family).c_str());
}

}  // namespace

LauncherWindow::LauncherWindow(HINSTANCE instance) : m_instance(instance) {}

// The fonts and the bitmap belong to this object. The methods that select them into a device
// context put the previous object back, so none is still selected when it is deleted.
LauncherWindow::~LauncherWindow() {
    DeleteLabelFonts();
    if (m_picture != nullptr) {
        DeleteObject(m_picture);
    }
}

bool LauncherWindow::Show(int showCommand) {
    const launcher::LauncherFormDescription& form = launcher::LauncherForm();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &LauncherWindow::WindowProc;
    windowClass.hInstance = m_instance;
    windowClass.hIcon = LoadIconW(m_instance, MAKEINTRESOURCEW(IDI_LAUNCHER));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    // Registering a class name twice fails, so a second Show returns false here.
    if (RegisterClassExW(&windowClass) == 0) {
        return false;
    }

    // Zero sizes load the bitmap at its own size. A failed load leaves null, and Paint then shows
    // the labels on the plain background.
    m_picture = static_cast<HBITMAP>(LoadImageW(m_instance, MAKEINTRESOURCEW(IDB_ARTWORK),
                                                IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));

    // The popup has no frame, so its window size is its client size.
    m_dpi = gh::win32::ScreenDpi(nullptr);
    const int width = launcher::ScaledToDpi(form.clientWidth, m_dpi);
    const int height = launcher::ScaledToDpi(form.clientHeight, m_dpi);
    int left = CW_USEDEFAULT;
    int top = CW_USEDEFAULT;
    if (form.centredOnDesktop) {
        // On a screen 1920 wide, a window of 600 starts at (1920 - 600) / 2 = 660.
        left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    }
    // The colour key needs WS_EX_LAYERED, and WS_EX_APPWINDOW gives the frameless popup its
    // taskbar button. The last argument, this, comes back in WM_NCCREATE, where WindowProc picks
    // it up.
    m_window = CreateWindowExW(WS_EX_LAYERED | WS_EX_APPWINDOW, kClassName,
                               Wide(form.caption).c_str(), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                               left, top, width, height, nullptr, nullptr, m_instance, this);
    if (m_window == nullptr) {
        return false;
    }
    // A layered window stays invisible until its attributes are set. With LWA_COLORKEY alone the
    // alpha argument of 0 is ignored.
    SetLayeredWindowAttributes(m_window, ToColorRef(form.transparentColor), 0, LWA_COLORKEY);
    const int dpi = gh::win32::ScreenDpi(m_window);
    if (dpi != m_dpi) {
        // Placed on a screen of its own density: it keeps its middle where it was put.
        m_dpi = dpi;
        const int scaledWidth = launcher::ScaledToDpi(form.clientWidth, m_dpi);
        const int scaledHeight = launcher::ScaledToDpi(form.clientHeight, m_dpi);
        RECT placed{};
        GetWindowRect(m_window, &placed);
        // Half the change in size moves the corner: growing from 600 to 900 shifts left by (600 -
        // 900) / 2 = -150, so the middle stays.
        SetWindowPos(m_window, nullptr, placed.left + (width - scaledWidth) / 2,
                     placed.top + (height - scaledHeight) / 2, scaledWidth, scaledHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Comes after the density is settled and before the window is shown, because the first paint
    // needs the labels' fonts and bounds.
    CreateLabels();
    ShowWindow(m_window, showCommand);
    UpdateWindow(m_window);
    return true;
}

void LauncherWindow::DeleteLabelFonts() {
    for (Label& label : m_labels) {
        if (label.font != nullptr) {
            DeleteObject(label.font);
            // Cleared so that a later call, from ScaleLabels or the destructor, does not delete
            // the same font twice.
            label.font = nullptr;
        }
    }
}

// Captions and colours are set once here and kept out of ScaleLabels, so a change of density does
// not undo a colour set through SetLabelColor.
void LauncherWindow::CreateLabels() {
    const launcher::LauncherFormDescription& form = launcher::LauncherForm();
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i].caption = Wide(form.labels[i].caption);
        m_labels[i].color = ToColorRef(form.labelColor);
    }
    ScaleLabels();
}

void LauncherWindow::ScaleLabels() {
    const launcher::LauncherFormDescription& form = launcher::LauncherForm();
    DeleteLabelFonts();
    HDC dc = GetDC(m_window);
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const launcher::LabelDescription& described = form.labels[i];
        Label& label = m_labels[i];
        label.font = CreateLabelFont(launcher::ScaledToDpi(described.font, m_dpi));

        // Text is measured in whatever font the device context holds, so the label's font goes in
        // first. It comes out again afterwards, since a font must not be deleted while selected.
        const HGDIOBJ previous = SelectObject(dc, label.font);
        SIZE text{};
        GetTextExtentPoint32W(dc, label.caption.c_str(), static_cast<int>(label.caption.size()),
                              &text);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);

        // Measured in the font of this screen, so the place that answers the pointer is where
        // the text is drawn.
        const launcher::Bounds sized =
            launcher::SizedToText(launcher::ScaledToDpi(described.bounds, m_dpi),
                                  launcher::TextAlignment::RightJustify, text.cx, metrics.tmHeight);
        label.bounds = RECT{sized.left, sized.top, sized.Right(), sized.top + sized.height};
    }
    ReleaseDC(m_window, dc);
}

LRESULT CALLBACK LauncherWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    // CreateWindowExW has not returned yet, so m_window is set here for the messages handled
    // during creation. The message still goes on to DefWindowProcW through Handle, because
    // creation stops if the answer is FALSE.
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<LauncherWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<LauncherWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages may arrive before WM_NCCREATE, when no object is stored yet.
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT LauncherWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // BeginPaint also marks the window as painted; without it Windows would keep sending
            // WM_PAINT.
            HDC dc = BeginPaint(m_window, &paint);
            Paint(dc);
            EndPaint(m_window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers every pixel
        case WM_MOUSEMOVE:
            OnMouseMove(PointOf(lParam));
            return 0;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return 0;
        case WM_LBUTTONDOWN:
            OnButtonDown(PointOf(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnButtonUp(PointOf(lParam));
            return 0;
        // Capture can be taken away in the middle of a press, for example by another window; the
        // press is then dropped.
        case WM_CAPTURECHANGED:
            m_pointer.CancelPress();
            return 0;
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

void LauncherWindow::OnDpiChanged(int dpi, const RECT& suggested) {
    // Set before ScaleLabels, which reads it for both fonts and bounds.
    m_dpi = dpi;
    ScaleLabels();
    // The system's rectangle keeps the window under the pointer as it crosses between screens.
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_window, nullptr, FALSE);
}

void LauncherWindow::Paint(HDC target) const {
    const launcher::LauncherFormDescription& form = launcher::LauncherForm();
    RECT client{};
    GetClientRect(m_window, &client);
    // Drawn off screen first: the window never shows the artwork without its labels.
    HDC dc = CreateCompatibleDC(target);
    // Made to match target, not dc: a new memory context holds a monochrome bitmap, and a frame
    // made to match it would have no colours.
    HBITMAP frame = CreateCompatibleBitmap(target, client.right, client.bottom);
    const HGDIOBJ previousFrame = SelectObject(dc, frame);

    HBRUSH background = CreateSolidBrush(ToColorRef(form.color));
    // Covers the whole client area, as the new bitmap's content is undefined and the picture may
    // not reach every pixel.
    FillRect(dc, &client, background);
    DeleteObject(background);

    if (m_picture != nullptr) {
        HDC pictureDc = CreateCompatibleDC(target);
        const HGDIOBJ previousPicture = SelectObject(pictureDc, m_picture);
        BITMAP size{};
        GetObjectW(m_picture, sizeof size, &size);
        const launcher::Bounds at = launcher::ScaledToDpi(form.picture.bounds, m_dpi);
        // Each pixel a copy of one of the artwork's, never a blend: black stays the key colour,
        // so the window is see-through exactly where the artwork is black.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, at.left, at.top, at.width, at.height, pictureDc, 0, 0, size.bmWidth,
                   size.bmHeight, SRCCOPY);
        SelectObject(pictureDc, previousPicture);
        DeleteDC(pictureDc);
    }

    // Only the letters are drawn, so the picture shows between them.
    SetBkMode(dc, TRANSPARENT);
    // Anchored at the right edge, where the labels end whatever the font makes of their width.
    SetTextAlign(dc, TA_RIGHT | TA_TOP | TA_NOUPDATECP);
    for (const Label& label : m_labels) {
        const HGDIOBJ previousFont = SelectObject(dc, label.font);
        SetTextColor(dc, label.color);
        ExtTextOutW(dc, label.bounds.right, label.bounds.top, 0, nullptr, label.caption.c_str(),
                    static_cast<UINT>(label.caption.size()), nullptr);
        SelectObject(dc, previousFont);
    }

    BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    // The frame has to be out of the context before it can be deleted.
    SelectObject(dc, previousFrame);
    DeleteObject(frame);
    DeleteDC(dc);
}

// Gives the first label in index order whose bounds hold the point, or std::nullopt. PtInRect
// leaves out the right and bottom edges: bounds from 100 to 180 include x = 179 but not 180.
launcher::LabelUnder LauncherWindow::LabelAt(POINT point) const {
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (PtInRect(&m_labels[i].bounds, point)) {
            return i;
        }
    }
    return std::nullopt;
}

void LauncherWindow::OnMouseMove(POINT point) {
    // Windows sends WM_MOUSELEAVE once per request, so OnMouseLeave clears the flag and the next
    // move asks again. A failed request leaves it false, and the following move retries.
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_window;
        m_trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    ReportCrossing(m_pointer.Move(LabelAt(point)));
}

void LauncherWindow::OnMouseLeave() {
    m_trackingLeave = false;
    ReportCrossing(m_pointer.Move(std::nullopt));
}

void LauncherWindow::ReportCrossing(const launcher::LabelPointer::Crossing& crossing) {
    // Leaving is reported before entering, so a pointer that jumps from label 1 to label 2 gives
    // MouseLeave(1), then MouseEnter(2).
    if (crossing.left) {
        m_handlers.MouseLeave(*crossing.left);
    }
    if (crossing.entered) {
        m_handlers.MouseEnter(*crossing.entered);
    }
}

void LauncherWindow::OnButtonDown(POINT point) {
    m_pointer.Press(LabelAt(point));
    if (m_pointer.Pressed()) {
        // The release may come outside the window; a click needs it back on the same label.
        SetCapture(m_window);
    }
}

void LauncherWindow::OnButtonUp(POINT point) {
    if (!m_pointer.Pressed()) {
        return;
    }
    // Must come before ReleaseCapture, which sends WM_CAPTURECHANGED at once. In the other order
    // CancelPress would drop the press before it could count as a click.
    const launcher::LabelUnder clicked = m_pointer.Release(LabelAt(point));
    ReleaseCapture();
    if (clicked) {
        // Called last, when press and capture are settled, because a handler may call ShowMessage,
        // whose box handles messages of its own until it is closed.
        m_handlers.Click(*clicked);
    }
}

void LauncherWindow::PlaySoundAsync(std::string_view gamePath) {
    // Returns at once; a new sound cuts off one that is still playing.
    PlaySoundW(Wide(gamePath).c_str(), nullptr, SND_ASYNC);
}

launcher::StartOutcome LauncherWindow::StartProgram(const launcher::ProgramStart& start) {
    // Held in a variable so that the pointer from c_str() stays valid for the call. Empty text is
    // passed as null, meaning no parameters.
    const std::wstring text = Wide(start.parameters);
    // ShellExecuteW's result is a number above 32 on success, not a real instance handle.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", start.program.c_str(),
                      text.empty() ? nullptr : text.c_str(), start.workingFolder.c_str(), SW_SHOW));
    return result > 32 ? launcher::StartOutcome::Started : launcher::StartOutcome::NotStarted;
}

void LauncherWindow::ShowMessage(std::string_view text) {
    // The launcher window owns the box, so it takes no input until the box is closed, and the call
    // waits for that.
    MessageBoxW(m_window, Wide(text).c_str(), Wide(launcher::LauncherForm().caption).c_str(),
                MB_OK | MB_ICONWARNING);
}

void LauncherWindow::SetLabelColor(std::size_t label, launcher::Rgb color) {
    Label& target = m_labels.at(label);
    target.color = ToColorRef(color);
    // Marks only this label's area for repainting. Paint still composes the whole frame, but the
    // copy to the screen is clipped to that area.
    InvalidateRect(m_window, &target.bounds, FALSE);
}

void LauncherWindow::End() {
    // Only posts WM_QUIT: the call returns, and the message loop ends when it takes that message.
    PostQuitMessage(0);
}
