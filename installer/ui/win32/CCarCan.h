#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "previews/Picture.h"
#include "ui/DialogControls.h"

namespace gh::win32 {

// The preview view of one side, attached to a black frame of the dialog. The frame paints itself
// as a black frame; the picture is drawn when shown, and again on each repaint while the frame
// is kept drawn (the frames stand below the dialog's edge until the pictures are shown).
//
// The frame is as large as the picture at the dialog's dots per inch, wherever the dialog manager
// or a change of screen sizes it, and the picture is drawn at that size: its own pixels at 96,
// resampled elsewhere.
class CCarCan : public IPreviewFrame {
  public:
    explicit CCarCan(HWND frame);
    ~CCarCan() override;
    CCarCan(const CCarCan&) = delete;
    CCarCan& operator=(const CCarCan&) = delete;

    void ShowImage(const ImageList* imageList, int index) override;
    void OnDraw(HDC dc);
    // Draws the picture again whenever the frame repaints, or no more.
    void KeepDrawn(bool kept);

    int ImageIndex() const { return m_nImage; }

  private:
    static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);

    HWND frame_;
    // Read by index when drawn: the list may grow, and move its pictures, after this.
    const ImageList* m_pImageList = nullptr;
    int m_nImage = -1;
    // The picture as drawn, rows padded as a DIB's, and the dots per inch it was made for.
    std::vector<std::uint8_t> drawn_;
    int drawnWidth_ = 0;
    int drawnHeight_ = 0;
    int drawnDpi_ = 0;
    bool kept_ = false;
};

}  // namespace gh::win32
