/*
 * Draws a small picture of a car with Qt and returns it in the fixtures' own picture type.
 * PaintCar layers everything on one QImage: the scene, the body, two wheels and the name, each
 * over what came before, so the order of the calls decides what stays visible. The fixed pixel
 * coordinates of the helpers are fitted to each other, with style, colour and label as the only
 * inputs. The finished image is then copied pixel by pixel into the result.
 */
#include "demo/CarPainter.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

namespace gh::demo {

namespace {

// The wheels stand on this line and the shadow is centred on it. With the radius of 13 a wheel's
// centre lies at y = 99 and its rim reaches from 86 to 112.
constexpr int kGroundY = 112;
constexpr double kWheelRadius = 13;

QColor ToQColor(fixtures::Rgb rgb) {
    return QColor(rgb.r, rgb.g, rgb.b);
}

// Must run first: a new QImage holds undefined pixels, and the sky (y 0 to 95) and road (96 to
// 127) together cover the whole picture.
void PaintScene(QPainter& painter) {
    QLinearGradient sky(0, 0, 0, 96);
    sky.setColorAt(0, QColor(60, 100, 165));
    sky.setColorAt(1, QColor(185, 205, 228));
    painter.fillRect(0, 0, fixtures::kPictureWidth, 96, sky);
    painter.fillRect(0, 96, fixtures::kPictureWidth, 32, QColor(86, 90, 96));
    painter.fillRect(0, 121, fixtures::kPictureWidth, 2, QColor(220, 220, 200));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(50, 52, 56));
    painter.drawEllipse(QRectF(16, kGroundY - 6, 160, 12));
}

// Roof and glass by body style; the lower body is shared by all but the van.
struct Outline {
    QPolygonF cabin;
    QPolygonF glass;
};

// The switch has no default, so compilers can warn when a new style is not handled. Van leaves it
// by break and takes the outline at the end.
Outline CabinFor(BodyStyle style) {
    switch (style) {
        case BodyStyle::Coupe:
            return {QPolygonF({{62, 80}, {86, 60}, {122, 60}, {152, 80}}),
                    QPolygonF({{70, 79}, {89, 64}, {119, 64}, {143, 79}})};
        case BodyStyle::Saloon:
            return {QPolygonF({{52, 80}, {72, 56}, {128, 56}, {150, 80}}),
                    QPolygonF({{60, 79}, {75, 60}, {125, 60}, {142, 79}})};
        case BodyStyle::Hatch:
            return {QPolygonF({{44, 80}, {50, 56}, {120, 56}, {148, 80}}),
                    QPolygonF({{52, 79}, {56, 60}, {117, 60}, {139, 79}})};
        case BodyStyle::Pickup:
            return {QPolygonF({{92, 80}, {98, 52}, {132, 52}, {148, 80}}),
                    QPolygonF({{100, 79}, {104, 56}, {129, 56}, {140, 79}})};
        case BodyStyle::Roadster:
            return {QPolygonF({{104, 80}, {116, 66}, {120, 66}, {112, 80}}),
                    QPolygonF({{108, 79}, {117, 68}, {118, 68}, {112, 79}})};
        case BodyStyle::Van:
            break;
    }
    return {QPolygonF({{24, 82}, {24, 42}, {134, 42}, {164, 70}, {166, 82}}),
            QPolygonF({{130, 48}, {158, 72}, {130, 72}})};
}

void PaintCarBody(QPainter& painter, const CarArt& art) {
    const QColor paint = ToQColor(art.colour);
    const QColor edge = paint.darker(160);
    painter.setPen(QPen(edge, 1.5));
    painter.setBrush(paint);

    const Outline outline = CabinFor(art.style);
    painter.drawPolygon(outline.cabin);

    // Drawn after the cabin, whose base at y = 80 or 82 disappears behind this shape's top edge at
    // 78. The glass follows later and so stays in front.
    QPainterPath lower;
    lower.addRoundedRect(QRectF(20, 78, 152, 26), 9, 9);
    painter.drawPath(lower);
    if (art.style == BodyStyle::Van) {
        painter.drawRect(QRectF(60, 50, 40, 26));  // the load door
    }

    painter.setBrush(QColor(170, 210, 235));
    painter.setPen(QPen(edge, 1));
    painter.drawPolygon(outline.glass);

    // A stripe at the waist, lights front and back.
    painter.setPen(QPen(paint.lighter(140), 2));
    painter.drawLine(QPointF(26, 88), QPointF(166, 88));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 235, 150));
    painter.drawEllipse(QRectF(162, 83, 8, 6));
    painter.setBrush(QColor(200, 20, 20));
    painter.drawRect(QRectF(20, 83, 4, 6));
}

void PaintWheel(QPainter& painter, double centreX) {
    const QPointF centre(centreX, kGroundY - kWheelRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(28, 28, 30));
    painter.drawEllipse(centre, kWheelRadius, kWheelRadius);
    painter.setBrush(QColor(175, 178, 182));
    painter.drawEllipse(centre, 6.0, 6.0);
    painter.setBrush(QColor(90, 92, 96));
    painter.drawEllipse(centre, 2.0, 2.0);
}

void PaintName(QPainter& painter, const QString& name) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    const QRect box(4, 4, fixtures::kPictureWidth - 8, 22);
    // A name wider than the 184-pixel box is shortened with an ellipsis instead of running out of
    // the picture.
    const QString text = QFontMetrics(font).elidedText(name, Qt::ElideRight, box.width());
    painter.setPen(QColor(16, 20, 32));
    // The dark copy, one pixel right and down, is a shadow that keeps the light text readable
    // against the sky.
    painter.drawText(box.translated(1, 1), Qt::AlignCenter, text);
    painter.setPen(QColor(250, 250, 250));
    painter.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

fixtures::Picture PaintCar(const CarArt& art) {
    QImage image(fixtures::kPictureWidth, fixtures::kPictureHeight, QImage::Format_RGB32);
    {
        // The inner block destroys the painter, and so finishes all drawing, before the pixels are
        // read below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintScene(painter);
        PaintCarBody(painter, art);
        PaintWheel(painter, 52);
        PaintWheel(painter, 142);
        PaintName(painter,
                  QString::fromLatin1(art.label.data(), static_cast<qsizetype>(art.label.size())));
    }
    fixtures::Picture picture(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            picture.at(x, y) = {static_cast<std::uint8_t>(qRed(pixel)),
                                static_cast<std::uint8_t>(qGreen(pixel)),
                                static_cast<std::uint8_t>(qBlue(pixel))};
        }
    }
    return picture;
}

}  // namespace gh::demo
