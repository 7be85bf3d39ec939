#pragma once

#include <QFrame>
#include <QImage>

#include "previews/ImageList.h"
#include "ui/DialogControls.h"

namespace gh::qt {

// The preview view of one side: a black frame into which the selected entry's picture is drawn.
// The frame keeps the last picture it drew (a repaint shows it again) until another is shown.
class CCarCan : public QFrame, public IPreviewFrame {
    Q_OBJECT

  public:
    explicit CCarCan(QWidget* parent = nullptr);

    // Draws picture `index` of `imageList` at the frame's top-left corner; -1 (or an index the
    // list does not hold) leaves the frame as it was. The list is not owned.
    void ShowImage(const ImageList* imageList, int index) override;

    int ImageIndex() const { return m_nImage; }
    // What the frame shows; null until a picture was drawn.
    const QImage& ShownPicture() const { return m_picture; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void OnDraw(QPainter& painter);

    const ImageList* m_pImageList = nullptr;
    int m_nImage = -1;
    QImage m_picture;
};

}  // namespace gh::qt
