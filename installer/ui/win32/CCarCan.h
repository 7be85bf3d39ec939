#pragma once

#include <windows.h>

#include <commctrl.h>

#include "ui/DialogControls.h"
#include "ui/win32/PreviewImageList.h"

namespace gh::win32 {

// The preview view of one side, attached to a black frame of the dialog. The frame paints itself
// as a black frame; the picture is drawn when shown, and again on each repaint while the frame
// is kept drawn (the frames stand below the dialog's edge until the pictures are shown).
class CCarCan : public IPreviewFrame {
  public:
    CCarCan(HWND frame, PreviewImageList& images) : frame_(frame), images_(images) {}
    ~CCarCan() override;
    CCarCan(const CCarCan&) = delete;
    CCarCan& operator=(const CCarCan&) = delete;

    void ShowImage(const ImageList* imageList, int index) override;
    void OnDraw(HDC dc);
    // Draws the picture again whenever the frame repaints (the frame subclassed), or no more.
    void KeepDrawn(bool kept);

    int ImageIndex() const { return m_nImage; }

  private:
    static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);

    HWND frame_;
    PreviewImageList& images_;
    HIMAGELIST m_pImageList = nullptr;
    int m_nImage = -1;
    bool kept_ = false;
};

}  // namespace gh::win32
