#include "ui/qt/CCarCan.h"

#include <QPainter>

#include "ui/qt/PictureImage.h"

namespace gh::qt {

CCarCan::CCarCan(QWidget* parent) : QFrame(parent) {
    // As large as the picture whatever its template place says, as on Windows: never cut off,
    // and no empty strip beside it however wide the dialog's font makes a dialog unit.
    setFixedSize(Picture::kWidth, Picture::kHeight);
}

void CCarCan::ShowImage(const ImageList* imageList, int index) {
    if (index == -1 || imageList == nullptr || index < 0 || index >= imageList->Count()) {
        return;
    }
    m_pImageList = imageList;
    m_nImage = index;
    // Kept as an image of its own: the list may grow (and move its pictures) after this.
    m_picture = ToQImage(imageList->At(index));
    update();
}

void CCarCan::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    OnDraw(painter);
}

void CCarCan::OnDraw(QPainter& painter) {
    if (!m_picture.isNull()) {
        painter.drawImage(0, 0, m_picture);
    }
}

}  // namespace gh::qt
