#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace formkit {

// A top-level form with the form library's colour key: every pixel of the finished form,
// children included, that has exactly the key colour is see-through, so a borderless form
// takes the shape of its picture. Two mechanisms carry the shape, and both are always set:
// per-pixel alpha (key pixels are painted fully transparent), which a compositing window
// manager or Wayland shows, and a window mask built from the same pixels, which shapes the
// window on X11 without a compositor, where alpha is ignored.
class TForm : public QWidget {
    Q_OBJECT

  public:
    enum class TPosition { Designed, DesktopCenter };

    explicit TForm(QWidget* parent = nullptr);

    void SetBorderless(bool borderless);
    void SetClientSize(int width, int height);
    void SetPosition(TPosition position) { m_position = position; }

    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);

    bool TransparentColor() const { return m_transparentColor; }
    QColor TransparentColorValue() const { return m_transparentColorValue; }
    void SetTransparentColor(bool enabled, const QColor& key = Qt::black);

    // True when pixels of this colour are see-through on this form.
    bool IsKeyed(QRgb pixel) const;

    // Components call this after their look changed; the shape follows at once while the
    // form is shown, and when it is next shown otherwise.
    void InvalidateShape();

    // The form as it appears: key pixels transparent, all others as painted.
    QImage RenderKeyed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void UpdateShape();

    QColor m_color = Qt::black;
    bool m_transparentColor = false;
    QColor m_transparentColorValue = Qt::black;
    TPosition m_position = TPosition::Designed;
    bool m_positioned = false;
};

// The form a component sits on, when that form is one of ours.
TForm* ParentForm(const QWidget* component);

}  // namespace formkit
