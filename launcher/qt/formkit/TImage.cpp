/*
 * Paints a picture and, on a form with a colour key, a copy whose key pixels are transparent. The
 * copy is made on the first paint that needs it and kept until the picture or the key changes.
 */
#include "qt/formkit/TImage.h"

#include <QPainter>

#include "qt/formkit/TForm.h"

namespace formkit {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const QImage& picture) {
    m_picture = picture;
    m_keyedValid = false;
    update();
    if (TForm* form = ParentForm(this)) {
        form->InvalidateShape();
    }
}

const QPixmap& TImage::KeyedPixmap(QRgb key) {
    if (!m_keyedValid || m_keyedFor != key) {
        QImage keyed = m_picture.convertToFormat(QImage::Format_ARGB32);
        // Alpha is forced to opaque on both sides, so only red, green and blue decide: 0x00102030
        // and 0xff102030 count as the same colour.
        const QRgb opaqueKey = key | 0xff000000u;
        for (int y = 0; y < keyed.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
            for (int x = 0; x < keyed.width(); ++x) {
                if ((line[x] | 0xff000000u) == opaqueKey) {
                    // Zero is fully transparent; m_picture keeps its own pixels, as this is a
                    // converted copy.
                    line[x] = 0;
                }
            }
        }
        m_keyed = QPixmap::fromImage(keyed);
        m_keyedFor = key;
        m_keyedValid = true;
    }
    return m_keyed;
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
    if (m_picture.isNull()) {
        return;
    }
    QPainter painter(this);
    const TForm* form = ParentForm(this);
    if (form != nullptr && form->TransparentColor()) {
        painter.drawPixmap(0, 0, KeyedPixmap(form->TransparentColorValue().rgb()));
    } else {
        painter.drawImage(0, 0, m_picture);
    }
}

}  // namespace formkit
