/*
 * Draws a preview picture over a black frame control by subclassing its window. ShowImage chooses
 * the picture and draws it at once; FrameProc draws it again after each repaint while KeepDrawn is
 * on, and holds the frame to the picture's size for the dialog's dots per inch. OnDraw keeps the
 * scaled pixels until the picture or that resolution changes. The image list is only borrowed and
 * must outlive its use here.
 */
#include "ui/win32/CCarCan.h"

#include <commctrl.h>

#include <cstddef>
#include <cstring>

#include "ui/PictureScaling.h"
#include "ui/win32/DialogDpiScaling.h"

namespace gh::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

FrameSize FrameSizeFor(HWND frame) {
    return PictureFrameSize(DialogDpi(GetParent(frame)));
}

}  // namespace

CCarCan::CCarCan(HWND frame) : frame_(frame) {
    if (frame_ == nullptr) {
        return;
    }
    // Comes before the resize, which works only because FrameProc replaces the zero size. The
    // window holds a pointer to this object until the subclass is removed.
    SetWindowSubclass(frame_, FrameProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Made by the dialog manager at its template's size: the subclass sets the picture's.
    SetWindowPos(frame_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CCarCan::~CCarCan() {
    // FrameProc clears frame_ when the window is destroyed first, so the two may end in either
    // order.
    if (frame_ != nullptr && IsWindow(frame_)) {
        RemoveWindowSubclass(frame_, FrameProc, kSubclassId);
    }
}

void CCarCan::ShowImage(const ImageList* imageList, int index) {
    // An index outside the list, including -1, leaves the earlier picture in place.
    if (index == -1 || imageList == nullptr || index < 0 || index >= imageList->Count()) {
        return;
    }
    m_pImageList = imageList;
    m_nImage = index;
    // Forces OnDraw to scale anew: its cache is checked by resolution alone and would otherwise
    // keep the old picture.
    drawnDpi_ = 0;
    if (frame_ != nullptr) {
        HDC dc = GetDC(frame_);
        OnDraw(dc);
        ReleaseDC(frame_, dc);
    }
}

void CCarCan::OnDraw(HDC dc) {
    if (m_pImageList == nullptr || m_nImage < 0) {
        return;
    }
    const int dpi = DialogDpi(GetParent(frame_));
    if (dpi != drawnDpi_) {
        const ScaledPicture scaled = PictureAtDpi(m_pImageList->At(m_nImage), dpi);
        // A DIB's rows start on four-byte boundaries.
        const auto rowBytes = static_cast<std::size_t>(scaled.size.width) * 3;
        // Rounds up to a multiple of four: a width of 101 has 303 bytes a row, padded to (303 + 3)
        // / 4 * 4 = 304.
        const std::size_t padded = (rowBytes + 3) / 4 * 4;
        drawn_.assign(padded * static_cast<std::size_t>(scaled.size.height), 0);
        for (std::size_t y = 0; y < static_cast<std::size_t>(scaled.size.height); ++y) {
            std::memcpy(drawn_.data() + y * padded, scaled.bgr.data() + y * rowBytes, rowBytes);
        }
        drawnWidth_ = scaled.size.width;
        drawnHeight_ = scaled.size.height;
        drawnDpi_ = dpi;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = drawnWidth_;
    info.bmiHeader.biHeight = -drawnHeight_;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(drawnWidth_), static_cast<DWORD>(drawnHeight_),
                      0, 0, 0, static_cast<UINT>(drawnHeight_), drawn_.data(), &info,
                      DIB_RGB_COLORS);
}

void CCarCan::KeepDrawn(bool kept) {
    if (kept == kept_ || frame_ == nullptr) {
        return;
    }
    kept_ = kept;
    // The repaint makes the change visible: the picture is drawn over the frame, or the bare frame
    // returns.
    InvalidateRect(frame_, nullptr, TRUE);
}

LRESULT CALLBACK CCarCan::FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR self) {
    auto* can = reinterpret_cast<CCarCan*>(self);
    switch (message) {
        case WM_NCDESTROY:
            // The subclass must be gone before the window is. Clearing frame_ keeps later calls
            // from using a dead handle.
            RemoveWindowSubclass(window, FrameProc, kSubclassId);
            can->kept_ = false;
            can->frame_ = nullptr;
            break;
        case WM_WINDOWPOSCHANGING:
            // Whatever size is asked for is replaced with the picture's; pure moves pass
            // unchanged.
            if (auto* place = reinterpret_cast<WINDOWPOS*>(lParam); !(place->flags & SWP_NOSIZE)) {
                const FrameSize size = FrameSizeFor(window);
                place->cx = size.width;
                place->cy = size.height;
            }
            break;
        case WM_WINDOWPOSCHANGED:
            // Drawn again whole at its new size, not only where it grew.
            if (!(reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOSIZE)) {
                InvalidateRect(window, nullptr, TRUE);
            }
            break;
        case WM_PAINT: {
            // The frame paints first, which also validates the region; the picture then goes on
            // top through a separate device context, not clipped to the part being repainted.
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            if (can->kept_) {
                HDC dc = GetDC(window);
                can->OnDraw(dc);
                ReleaseDC(window, dc);
            }
            return result;
        }
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace gh::win32
