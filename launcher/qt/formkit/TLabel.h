#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "form/LabelPointer.h"
#include "form/LabelSizing.h"

namespace formkit {

using TAlignment = launcher::TextAlignment;

// The label component: a line of text that sizes itself to its text. With right alignment it
// keeps its right edge where it is and grows or shrinks to the left. Its background is
// transparent unless asked otherwise, so the picture beneath shows around the letters.
// Reports the pointer entering and leaving it, and clicks (press and release on it).
class TLabel : public QWidget {
    Q_OBJECT

  public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);

    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor& color);

    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);

    // Places the label as designed, then sizes it to its text as the alignment says.
    void SetBounds(int left, int top, int width, int height);

  signals:
    void MouseEnter();
    void MouseLeave();
    void Click();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void AdjustBounds();
    void Changed();

    QString m_caption;
    TAlignment m_alignment = TAlignment::LeftJustify;
    QColor m_fontColor = Qt::black;
    bool m_transparent = true;
    // Watches this label alone, as label 0.
    launcher::LabelPointer m_pointer;
};

}  // namespace formkit
