#pragma once

#include <windows.h>

#include <commctrl.h>

#include "DialogControls.h"
#include "PreviewImageList.h"

namespace gh::win32 {

// The preview view of one side, attached to a black frame of the dialog. The frame is not
// subclassed: it paints itself as a black frame, and the picture is drawn only when shown.
class CCarCan : public IPreviewFrame {
  public:
    CCarCan(HWND frame, PreviewImageList& images) : frame_(frame), images_(images) {}

    void ShowImage(const ImageList* imageList, int index) override;
    void OnDraw(HDC dc);

    int ImageIndex() const { return m_nImage; }

  private:
    HWND frame_;
    PreviewImageList& images_;
    HIMAGELIST m_pImageList = nullptr;
    int m_nImage = -1;
};

}  // namespace gh::win32
