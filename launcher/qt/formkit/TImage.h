#pragma once

#include <QImage>
#include <QPixmap>
#include <QRgb>
#include <QWidget>

namespace formkit {

// The picture component: shows its picture at its top left corner, unscaled. On a form with
// a colour key it paints key-coloured pixels transparent, so they become part of the
// see-through area instead of opaque key colour.
class TImage : public QWidget {
    Q_OBJECT

  public:
    explicit TImage(QWidget* parent = nullptr);

    const QImage& Picture() const { return m_picture; }
    void SetPicture(const QImage& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QPixmap& KeyedPixmap(QRgb key);

    QImage m_picture;
    QPixmap m_keyed;
    QRgb m_keyedFor = 0;
    bool m_keyedValid = false;
};

}  // namespace formkit
