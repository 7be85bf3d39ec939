#include "TLabel.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "TForm.h"

namespace formkit {

TLabel::TLabel(QWidget* parent) : QWidget(parent) {}

void TLabel::SetCaption(const QString& caption) {
    m_caption = caption;
    AdjustBounds();
    Changed();
}

void TLabel::SetAlignment(TAlignment alignment) {
    m_alignment = alignment;
    Changed();
}

void TLabel::SetFontColor(const QColor& color) {
    m_fontColor = color;
    Changed();
}

void TLabel::SetTransparent(bool transparent) {
    m_transparent = transparent;
    Changed();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    AdjustBounds();
    Changed();
}

void TLabel::AdjustBounds() {
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(m_caption);
    const int height = metrics.height();
    int left = x();
    if (m_alignment == TAlignment::RightJustify) {
        left = x() + this->width() - width;
    } else if (m_alignment == TAlignment::Center) {
        left = x() + (this->width() - width) / 2;
    }
    setGeometry(left, y(), width, height);
}

void TLabel::Changed() {
    update();
    if (TForm* form = ParentForm(this)) {
        form->InvalidateShape();
    }
}

void TLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (!m_transparent) {
        painter.fillRect(rect(), palette().color(backgroundRole()));
    }
    Qt::Alignment flags = Qt::AlignLeft;
    if (m_alignment == TAlignment::RightJustify) {
        flags = Qt::AlignRight;
    } else if (m_alignment == TAlignment::Center) {
        flags = Qt::AlignHCenter;
    }
    painter.setFont(font());
    painter.setPen(m_fontColor);
    painter.drawText(rect(), int(flags | Qt::AlignTop | Qt::TextSingleLine), m_caption);
}

void TLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        AdjustBounds();
        Changed();
    }
}

void TLabel::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    emit MouseEnter();
}

void TLabel::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit MouseLeave();
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    event->accept();
    if (rect().contains(event->position().toPoint())) {
        emit Click();
    }
}

}  // namespace formkit
