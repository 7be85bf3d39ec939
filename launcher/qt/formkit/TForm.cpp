#include "qt/formkit/TForm.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QShowEvent>

namespace formkit {

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Transparent pixels exist only where the key asks for them, but the window must be
    // able to hold them from the start: the attribute only takes effect before creation.
    setAttribute(Qt::WA_TranslucentBackground);
}

void TForm::SetBorderless(bool borderless) {
    setWindowFlag(Qt::FramelessWindowHint, borderless);
}

void TForm::SetClientSize(int width, int height) {
    setFixedSize(width, height);
}

void TForm::SetColor(const QColor& color) {
    m_color = color;
    update();
    InvalidateShape();
}

void TForm::SetTransparentColor(bool enabled, const QColor& key) {
    m_transparentColor = enabled;
    m_transparentColorValue = key;
    update();
    InvalidateShape();
}

bool TForm::IsKeyed(QRgb pixel) const {
    return m_transparentColor &&
           qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) == m_transparentColorValue.rgb();
}

void TForm::InvalidateShape() {
    if (isVisible()) {
        UpdateShape();
    }
}

QImage TForm::RenderKeyed() {
    QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    // The shape in force must not limit the picture the next shape is made from.
    render(&frame, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
    return frame;
}

void TForm::paintEvent(QPaintEvent* /*event*/) {
    if (IsKeyed(m_color.rgb())) {
        return;  // the translucent background is already cleared to transparent
    }
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}

void TForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        if (!m_positioned && m_position == TPosition::DesktopCenter) {
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                QRect frame = rect();
                frame.moveCenter(screen->geometry().center());
                move(frame.topLeft());
            }
        }
        m_positioned = true;
        // Runs before the window is mapped, so it never shows unshaped.
        UpdateShape();
    }
    QWidget::showEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    InvalidateShape();
}

void TForm::UpdateShape() {
    if (!m_transparentColor) {
        clearMask();
        return;
    }
    // Children paint key pixels transparent themselves (a picture) or not at all (label
    // backgrounds); whatever still carries the key colour is cut out as well.
    const QImage frame = RenderKeyed();
    QImage solid(frame.size(), QImage::Format_Mono);
    solid.setColor(0, qRgb(255, 255, 255));
    solid.setColor(1, qRgb(0, 0, 0));
    solid.fill(0);
    bool everywhere = true;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) != 0 && !IsKeyed(qUnpremultiply(pixel))) {
                solid.setPixel(x, y, 1);
            } else {
                everywhere = false;
            }
        }
    }
    if (everywhere) {
        clearMask();
    } else {
        setMask(QBitmap::fromImage(solid));
    }
}

TForm* ParentForm(const QWidget* component) {
    return component != nullptr ? qobject_cast<TForm*>(component->window()) : nullptr;
}

}  // namespace formkit
