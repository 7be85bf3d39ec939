#include "LauncherWindow.h"

#include <mmsystem.h>
#include <shellapi.h>

#include "ResourceIds.h"
#include "fileio/CodePage.h"
#include "form/LabelSizing.h"

namespace {

const wchar_t kClassName[] = L"TLauncher";

std::wstring Wide(std::string_view text) {
    return gh::Windows1252ToWide(text);
}

COLORREF ToColorRef(launcher::Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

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

LauncherWindow::~LauncherWindow() {
    for (Label& label : m_labels) {
        if (label.font != nullptr) {
            DeleteObject(label.font);
        }
    }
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
    if (RegisterClassExW(&windowClass) == 0) {
        return false;
    }

    m_picture = static_cast<HBITMAP>(LoadImageW(m_instance, MAKEINTRESOURCEW(IDB_ARTWORK),
                                                IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));

    // The popup has no frame, so its window size is its client size.
    int left = CW_USEDEFAULT;
    int top = CW_USEDEFAULT;
    if (form.centredOnDesktop) {
        left = (GetSystemMetrics(SM_CXSCREEN) - form.clientWidth) / 2;
        top = (GetSystemMetrics(SM_CYSCREEN) - form.clientHeight) / 2;
    }
    m_window =
        CreateWindowExW(WS_EX_LAYERED | WS_EX_APPWINDOW, kClassName, Wide(form.caption).c_str(),
                        WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, left, top, form.clientWidth,
                        form.clientHeight, nullptr, nullptr, m_instance, this);
    if (m_window == nullptr) {
        return false;
    }
    SetLayeredWindowAttributes(m_window, ToColorRef(form.transparentColor), 0, LWA_COLORKEY);
    CreateLabels();
    ShowWindow(m_window, showCommand);
    UpdateWindow(m_window);
    return true;
}

void LauncherWindow::CreateLabels() {
    const launcher::LauncherFormDescription& form = launcher::LauncherForm();
    HDC dc = GetDC(m_window);
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const launcher::LabelDescription& described = form.labels[i];
        Label& label = m_labels[i];
        label.caption = Wide(described.caption);
        label.font = CreateLabelFont(described.font);
        label.color = ToColorRef(form.labelColor);

        const HGDIOBJ previous = SelectObject(dc, label.font);
        SIZE text{};
        GetTextExtentPoint32W(dc, label.caption.c_str(), static_cast<int>(label.caption.size()),
                              &text);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);

        const launcher::Bounds sized = launcher::SizedToText(
            described.bounds, launcher::TextAlignment::RightJustify, text.cx, metrics.tmHeight);
        label.bounds = RECT{sized.left, sized.top, sized.Right(), sized.top + sized.height};
    }
    ReleaseDC(m_window, dc);
}

LRESULT CALLBACK LauncherWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<LauncherWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<LauncherWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT LauncherWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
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
        case WM_CAPTURECHANGED:
            m_pointer.CancelPress();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

void LauncherWindow::Paint(HDC target) const {
    const launcher::LauncherFormDescription& form = launcher::LauncherForm();
    RECT client{};
    GetClientRect(m_window, &client);
    // Drawn off screen first: the window never shows the artwork without its labels.
    HDC dc = CreateCompatibleDC(target);
    HBITMAP frame = CreateCompatibleBitmap(target, client.right, client.bottom);
    const HGDIOBJ previousFrame = SelectObject(dc, frame);

    HBRUSH background = CreateSolidBrush(ToColorRef(form.color));
    FillRect(dc, &client, background);
    DeleteObject(background);

    if (m_picture != nullptr) {
        HDC pictureDc = CreateCompatibleDC(target);
        const HGDIOBJ previousPicture = SelectObject(pictureDc, m_picture);
        const launcher::Bounds& at = form.picture.bounds;
        BitBlt(dc, at.left, at.top, at.width, at.height, pictureDc, 0, 0, SRCCOPY);
        SelectObject(pictureDc, previousPicture);
        DeleteDC(pictureDc);
    }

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
    SelectObject(dc, previousFrame);
    DeleteObject(frame);
    DeleteDC(dc);
}

launcher::LabelUnder LauncherWindow::LabelAt(POINT point) const {
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        if (PtInRect(&m_labels[i].bounds, point)) {
            return i;
        }
    }
    return std::nullopt;
}

void LauncherWindow::OnMouseMove(POINT point) {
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
    const launcher::LabelUnder clicked = m_pointer.Release(LabelAt(point));
    ReleaseCapture();
    if (clicked) {
        m_handlers.Click(*clicked);
    }
}

void LauncherWindow::PlaySoundAsync(std::string_view gamePath) {
    PlaySoundW(Wide(gamePath).c_str(), nullptr, SND_ASYNC);
}

void LauncherWindow::StartProgram(const launcher::ProgramStart& start) {
    const std::wstring text = Wide(start.parameters);
    ShellExecuteW(nullptr, L"open", start.program.c_str(), text.empty() ? nullptr : text.c_str(),
                  start.workingFolder.c_str(), SW_SHOW);
}

void LauncherWindow::SetLabelColor(std::size_t label, launcher::Rgb color) {
    Label& target = m_labels.at(label);
    target.color = ToColorRef(color);
    InvalidateRect(m_window, &target.bounds, FALSE);
}

void LauncherWindow::End() {
    PostQuitMessage(0);
}
