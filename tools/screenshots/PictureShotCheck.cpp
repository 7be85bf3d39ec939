// Checks a screenshot of a preview frame, taken under another system's window system (the
// Windows build under Wine), against the picture it shows: a test compares drawn pixels, not what
// the program says it drew.
//
//   picture-shot-check SHOT.png LEFT TOP PICTURE.png DPI
//       PICTURE.png is the car's 192 x 128 picture (gearhoard-cli preview); the frame stands at
//       LEFT,TOP of the screenshot on a screen of DPI dots per inch. Its pixels must be the
//       picture scaled for DPI (ui/PictureScaling.h: the picture's own at 96) exactly, and what
//       is unlike the dialog's background around it must end where the scaled picture does: no
//       frame, nothing of another size. Prints the size of what is drawn, "WIDTH HEIGHT".
//
// Exit status 0 when the check holds, 1 with the reason on stderr when not, 2 for bad use.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QTextStream>
#include <cstdint>

#include "previews/Picture.h"
#include "ui/PictureScaling.h"

namespace {

// How far around the frame the dialog's background must show (the frames stand alone there).
constexpr int kAround = 3;

QTextStream& Err() {
    static QTextStream err(stderr);
    return err;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        Err() << "usage: picture-shot-check SHOT.png LEFT TOP PICTURE.png DPI\n";
        return 2;
    }
    const QImage shot =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const int left = QString(argv[2]).toInt();
    const int top = QString(argv[3]).toInt();
    const QImage source =
        QImage(QString::fromLocal8Bit(argv[4])).convertToFormat(QImage::Format_RGB32);
    const int dpi = QString(argv[5]).toInt();
    if (shot.isNull() || source.width() != gh::Picture::kWidth ||
        source.height() != gh::Picture::kHeight || dpi <= 0) {
        Err() << "picture-shot-check: no screenshot, or no 192 x 128 picture\n";
        return 2;
    }
    gh::Picture picture;
    for (int y = 0; y < gh::Picture::kHeight; ++y) {
        for (int x = 0; x < gh::Picture::kWidth; ++x) {
            const QRgb pixel = source.pixel(x, y);
            std::uint8_t* bgr = picture.bgr.data() + gh::Picture::Offset(x, y);
            bgr[0] = static_cast<std::uint8_t>(qBlue(pixel));
            bgr[1] = static_cast<std::uint8_t>(qGreen(pixel));
            bgr[2] = static_cast<std::uint8_t>(qRed(pixel));
        }
    }
    const gh::ScaledPicture expected = gh::PictureAtDpi(picture, dpi);
    const QRect frame(left, top, expected.size.width, expected.size.height);
    const QRect around = frame.adjusted(-kAround, -kAround, kAround, kAround);
    if (!shot.rect().contains(around)) {
        Err() << "picture-shot-check: the frame " << frame.width() << "x" << frame.height()
              << " at " << left << "," << top << " is not on the screen\n";
        return 1;
    }

    const QRgb background = shot.pixel(around.topLeft());
    QRect drawn;
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            if (shot.pixel(x, y) != background) {
                drawn |= QRect(x, y, 1, 1);
            }
        }
    }
    QTextStream(stdout) << drawn.width() << " " << drawn.height() << "\n";
    if (drawn != frame) {
        Err() << "picture-shot-check: " << drawn.width() << "x" << drawn.height() << " drawn at "
              << drawn.left() << "," << drawn.top() << ", not the picture's " << frame.width()
              << "x" << frame.height() << " at " << left << "," << top << "\n";
        return 1;
    }
    int wrong = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const std::uint8_t* want =
                expected.bgr.data() + (static_cast<std::size_t>(y) * frame.width() + x) * 3;
            const QRgb seen = shot.pixel(left + x, top + y);
            if (qBlue(seen) != want[0] || qGreen(seen) != want[1] || qRed(seen) != want[2]) {
                if (wrong++ < 5) {
                    Err() << "picture-shot-check: pixel " << x << "," << y << " is "
                          << QColor(seen).name() << ", not "
                          << QColor(want[2], want[1], want[0]).name() << "\n";
                }
            }
        }
    }
    if (wrong > 0) {
        Err() << "picture-shot-check: " << wrong << " of the picture's pixels differ at " << dpi
              << " dpi\n";
        return 1;
    }
    return 0;
}
