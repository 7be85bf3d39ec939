// grab-screen OUT.png: saves the whole X screen, for the demo run under Xvfb.
// grab-screen --check FILE.png...: fails unless each file is there and shows more than one colour.
// A screen of one colour means no window made it onto it; either way the demo must not pass.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstring>

namespace {

bool IsBlank(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (line[x] != first) {
                return false;
            }
        }
    }
    return true;
}

int Check(int count, char** files) {
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const QImage image(QString::fromLocal8Bit(files[i]));
        if (image.isNull()) {
            std::fprintf(stderr, "grab-screen: %s is missing or not a picture\n", files[i]);
            failed = 1;
        } else if (IsBlank(image)) {
            std::fprintf(stderr, "grab-screen: %s is blank\n", files[i]);
            failed = 1;
        }
    }
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc >= 3 && std::strcmp(argv[1], "--check") == 0;
    if (check) {
        // Reading files needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (check) {
        return Check(argc - 2, argv + 2);
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: grab-screen OUT.png | grab-screen --check FILE.png...\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        std::fprintf(stderr, "grab-screen: no screen\n");
        return 1;
    }
    const QImage shot = screen->grabWindow(0).toImage();
    if (!shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "grab-screen: cannot save %s\n", argv[1]);
        return 1;
    }
    if (IsBlank(shot)) {
        std::fprintf(stderr, "grab-screen: the screen is blank (saved %s anyway)\n", argv[1]);
        return 1;
    }
    return 0;
}
