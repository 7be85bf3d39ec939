#include "CCarCan.h"

namespace gh::win32 {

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
    ImageList_Draw(m_pImageList, m_nImage, dc, 0, 0, ILD_NORMAL);
}

}  // namespace gh::win32
