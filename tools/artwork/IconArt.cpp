// Draws the program's icon (a gear behind a racing car) at every size the resources hold:
// gearhoard-icon-art DIR writes DIR/icon-<side>.png.
#include <cmath>
#include <cstdio>
#include <numbers>

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

namespace {

// The shapes below use coordinates on this 256-unit square, and the scale set in DrawIcon turns
// them into pixels, so one set of numbers serves every size.
constexpr double kCanvas = 256.0;  // drawn in these units, scaled to each side

QPainterPath Gear(QPointF centre, double outer, double inner, double hole, int teeth) {
    QPolygonF outline;
    const double step = 2 * std::numbers::pi / teeth;
    for (int k = 0; k < teeth; ++k) {
        const double a = k * step;
        // A tooth: flanks a little narrower at the tip, like a cut gear.
        const double angles[] = {a - step * 0.30, a - step * 0.18, a + step * 0.18,
                                 a + step * 0.30};
        const double radii[] = {inner, outer, outer, inner};
        for (int i = 0; i < 4; ++i) {
            outline << centre +
                           QPointF(radii[i] * std::cos(angles[i]), radii[i] * std::sin(angles[i]));
        }
    }
    QPainterPath gear;
    gear.addPolygon(outline);
    gear.closeSubpath();
    QPainterPath bore;
    bore.addEllipse(centre, hole, hole);
    // Subtracting the bore leaves a real hole, through which the background already painted shows.
    return gear.subtracted(bore);
}

QPainterPath CarBody() {
    QPainterPath body;
    body.moveTo(22, 206);
    body.lineTo(22, 178);
    body.cubicTo(22, 166, 30, 160, 44, 158);
    body.lineTo(82, 154);
    body.cubicTo(96, 132, 108, 124, 128, 122);
    body.lineTo(164, 122);
    body.cubicTo(180, 122, 192, 134, 204, 152);
    body.cubicTo(224, 156, 234, 164, 234, 180);
    body.lineTo(234, 206);
    body.closeSubpath();
    return body;
}

QPainterPath CarWindow() {
    QPainterPath glass;
    glass.moveTo(98, 154);
    glass.cubicTo(106, 140, 116, 134, 130, 133);
    glass.lineTo(162, 133);
    glass.cubicTo(172, 134, 180, 142, 188, 154);
    glass.closeSubpath();
    return glass;
}

// Relies on the caller having switched the pen off; otherwise both discs would get an outline. The
// brush is left changed.
void DrawWheel(QPainter& painter, QPointF centre) {
    painter.setBrush(QColor(0x1b, 0x1b, 0x1f));
    painter.drawEllipse(centre, 27, 27);
    painter.setBrush(QColor(0xc8, 0xcd, 0xd4));
    painter.drawEllipse(centre, 12, 12);
}

QImage DrawIcon(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // At side 16 the factor is 0.0625, so the 240-unit tile becomes 15 pixels wide. Gradients set
    // later are scaled along with the shapes.
    painter.scale(side / kCanvas, side / kCanvas);
    painter.setPen(Qt::NoPen);

    QLinearGradient sky(0, 0, 0, kCanvas);
    sky.setColorAt(0, QColor(0x2b, 0x5d, 0x9b));
    sky.setColorAt(1, QColor(0x12, 0x24, 0x45));
    painter.setBrush(sky);
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    QRadialGradient brass(QPointF(118, 88), 110);
    brass.setColorAt(0, QColor(0xff, 0xd8, 0x5e));
    brass.setColorAt(1, QColor(0xd9, 0x8e, 0x04));
    painter.setBrush(brass);
    // The gear must come before the car: it reaches down to y = 190, and the body, whose roof is
    // at y = 122, has to cover its lower part.
    painter.drawPath(Gear(QPointF(128, 104), 86, 66, 26, 10));

    // The half-transparent shadow goes under the car, so the wheels, which reach y = 233, stand on
    // top of it.
    painter.setBrush(QColor(0x0f, 0x1d, 0x38, 110));
    painter.drawRoundedRect(QRectF(30, 214, 196, 14), 7, 7);

    QLinearGradient paint(0, 120, 0, 206);
    paint.setColorAt(0, QColor(0xff, 0x5a, 0x4e));
    paint.setColorAt(1, QColor(0xb3, 0x12, 0x1c));
    painter.setBrush(paint);
    painter.drawPath(CarBody());
    painter.setBrush(QColor(0xcf, 0xe8, 0xff));
    painter.drawPath(CarWindow());
    painter.setBrush(QColor(0xff, 0xff, 0xff, 200));
    painter.drawRect(QRectF(40, 180, 176, 6));
    // The wheel centres sit on the body's bottom edge at y = 206, so each wheel overlaps the body
    // by its upper half.
    DrawWheel(painter, QPointF(70, 206));
    DrawWheel(painter, QPointF(186, 206));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is built, since Qt picks its platform plugin
    // there. With it the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object exists, because Qt removes the options it recognises
    // from argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: gearhoard-icon-art DIR\n");
        return 2;
    }
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path =
            QStringLiteral("%1/icon-%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(side);
        // The format follows from the .png suffix. The first failure ends the run, and icons saved
        // before it stay in place.
        if (!DrawIcon(side).save(path)) {
            std::fprintf(stderr, "gearhoard-icon-art: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
