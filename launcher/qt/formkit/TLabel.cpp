/*
 * Draws one line of text in a widget that fits itself to that text, and turns Qt's pointer events
 * into enter, leave and click signals. Setters that alter the look end in Changed, which repaints
 * and lets the form renew its shape; those that alter the size call AdjustBounds first. Pointer
 * events pass through m_pointer, whose answers decide whether a signal is emitted.
 */
#include "qt/formkit/TLabel.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "qt/formkit/TForm.h"

namespace formkit {

namespace {

// The only index m_pointer is given here; std::nullopt stands for the pointer being off the label.
constexpr launcher::LabelUnder kThisLabel = 0;

}  // namespace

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

// Starts from the current geometry, not the designed one, so repeated calls build on each other
// and depend on SizedToText holding the edge that the alignment fixes.
void TLabel::AdjustBounds() {
    const QFontMetrics metrics(font());
    const launcher::Bounds sized =
        launcher::SizedToText({x(), y(), width(), height()}, m_alignment,
                              metrics.horizontalAdvance(m_caption), metrics.height());
    setGeometry(sized.left, sized.top, sized.width, sized.height);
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
    // setFont reaches the label through this event, so a new font resizes it without a separate
    // call.
    if (event->type() == QEvent::FontChange) {
        AdjustBounds();
        Changed();
    }
}

void TLabel::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (m_pointer.Move(kThisLabel).entered) {
        emit MouseEnter();
    }
}

void TLabel::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (m_pointer.Move(std::nullopt).left) {
        emit MouseLeave();
    }
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pointer.Press(kThisLabel);
    event->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pointer.Pressed()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Qt sends the release to the widget that was pressed, even when the pointer has left it, so
    // the position must be tested. On a label 80 wide, a release at x = 95 is passed on as no
    // label.
    const bool onThisLabel = rect().contains(event->position().toPoint());
    if (m_pointer.Release(onThisLabel ? kThisLabel : std::nullopt)) {
        emit Click();
    }
}

}  // namespace formkit
