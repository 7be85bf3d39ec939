#include "ui/win32/CCarCan.h"

namespace gh::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

CCarCan::~CCarCan() {
    KeepDrawn(false);
}

void CCarCan::ShowImage(const ImageList* imageList, int index) {
    if (index == -1 || imageList == nullptr || index < 0 || index >= imageList->Count()) {
        return;
    }
    m_pImageList = images_.Sync(*imageList);
    m_nImage = index;
    HDC dc = GetDC(frame_);
    OnDraw(dc);
    ReleaseDC(frame_, dc);
}

void CCarCan::OnDraw(HDC dc) {
    if (m_pImageList != nullptr && m_nImage >= 0) {
        ImageList_Draw(m_pImageList, m_nImage, dc, 0, 0, ILD_NORMAL);
    }
}

void CCarCan::KeepDrawn(bool kept) {
    if (kept == kept_ || frame_ == nullptr) {
        return;
    }
    kept_ = kept;
    if (kept) {
        SetWindowSubclass(frame_, FrameProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    } else if (IsWindow(frame_)) {
        RemoveWindowSubclass(frame_, FrameProc, kSubclassId);
    }
    InvalidateRect(frame_, nullptr, TRUE);
}

LRESULT CALLBACK CCarCan::FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR self) {
    auto* can = reinterpret_cast<CCarCan*>(self);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, FrameProc, kSubclassId);
        can->kept_ = false;
        can->frame_ = nullptr;
        return DefSubclassProc(window, message, wParam, lParam);
    }
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    if (message == WM_PAINT) {
        HDC dc = GetDC(window);
        can->OnDraw(dc);
        ReleaseDC(window, dc);
    }
    return result;
}

}  // namespace gh::win32
