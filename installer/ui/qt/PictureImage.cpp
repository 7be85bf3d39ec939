/*
 * Copies a picture's bytes into a QImage; a buffer too short for every row gives a null image.
 */
#include "ui/qt/PictureImage.h"

namespace gh::qt {

QImage ToQImage(const Picture& picture) {
    if (picture.bgr.size() < static_cast<std::size_t>(Picture::kRowBytes) * Picture::kHeight) {
        return {};
    }
    const QImage view(picture.bgr.data(), Picture::kWidth, Picture::kHeight, Picture::kRowBytes,
                      QImage::Format_BGR888);
    // The view only borrows the picture's buffer; the deep copy can outlive it.
    return view.copy();
}

}  // namespace gh::qt
