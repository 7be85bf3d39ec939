// Draws the launcher's artwork and icon. Run through the build target "launcher-artwork",
// which writes the pictures into this folder, where they are kept with the sources so that a
// build never depends on the fonts of the machine it runs on.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTextStream>
#include <QVector2D>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 440;
// The sky ends and the ground begins at this row, and the road starts on it, so moving it shifts
// all three together.
constexpr double kHorizon = 206.0;

// Where the launcher's labels stand, in picture coordinates (the picture sits at 5, 5).
const QRectF kMenuPanel(214, 250, 143, 164);
// The close button sits under the "X", whose ink is centred near (338.5, 22.5).
const QPointF kCloseButton(338.5, 22.5);

// The size is cut to whole pixels, as setPixelSize takes an int. If the family is missing, the
// style hint steers Qt to another sans-serif face; callers therefore measure the resulting glyphs
// instead of assuming their size.
QFont TitleFont(double pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(int(pixelSize));
    font.setWeight(QFont::Black);
    font.setItalic(true);
    return font;
}

// Intersecting the two paths keeps the 16-pixel rounding on three corners and replaces the top
// left one with a straight cut from (94, 6) to (30, 70), along which x + y = 100. The clip, the
// rim and the chequered edge all use this path.
QPainterPath BodyOutline() {
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(30, 6, 327, 428), 16, 16);
    QPainterPath chamfer;
    chamfer.addPolygon(QPolygonF({{94, 6}, {357, 6}, {357, 434}, {30, 434}, {30, 70}}));
    chamfer.closeSubpath();
    return rounded.intersected(chamfer);
}

// Motion streaks that trail the body on the left, apart from it, so the see-through gaps
// between them show the shape of the window.
QPainterPath Streaks() {
    QPainterPath streaks;
    const struct {
        double y, height, left;
    } bars[] = {{50, 5, 22}, {60, 8, 4}, {72, 6, 0}, {84, 4, 10}};
    for (const auto& bar : bars) {
        // The chamfered corner runs from (30, 70) up to (94, 6); keep a gap of 6 pixels.
        const double edge = std::max(30.0, 100.0 - (bar.y + bar.height)) - 6;
        // The bar's lower edge decides, because the body reaches furthest left there. The first
        // bar ends at y = 55, so its right end is 100 - 55 - 6 = 39 and it is 17 wide; the last
        // ends at y = 88, where the upright side at 30 takes over and gives 24.
        streaks.addRoundedRect(QRectF(bar.left, bar.y, edge - bar.left, bar.height), bar.height / 2,
                               bar.height / 2);
    }
    return streaks;
}

// Paints from back to front: sky, glow, sun, far hills, near hills. Only the clip set by Artwork
// keeps it inside the body, as the fills span the full width.
void DrawSky(QPainter& p) {
    QLinearGradient sky(0, 8, 0, kHorizon);
    sky.setColorAt(0.0, QColor(14, 20, 52));
    sky.setColorAt(0.45, QColor(58, 30, 92));
    sky.setColorAt(0.78, QColor(196, 72, 96));
    sky.setColorAt(1.0, QColor(255, 160, 84));
    // One row more than the sky needs, so that no gap opens at the horizon; DrawGround paints over
    // the surplus.
    p.fillRect(QRectF(0, 0, kWidth, kHorizon + 1), sky);

    // A low sun cut by bands of sky.
    const QPointF sun(150, kHorizon - 2);
    QRadialGradient glow(sun, 150);
    glow.setColorAt(0.0, QColor(255, 190, 110, 150));
    glow.setColorAt(1.0, QColor(255, 120, 90, 0));
    p.fillRect(QRectF(0, 0, kWidth, kHorizon), glow);

    QPainterPath disc;
    disc.addEllipse(sun, 62, 62);
    QPainterPath bands;
    for (int i = 0; i < 6; ++i) {
        // Bands get thinner with height: the lowest starts at y = 196 and is 3.2 high, the sixth
        // at 148.5 and 0.95 high. The height would turn negative from i = 8 on.
        const double y = kHorizon - 10 - i * 9.5;
        bands.addRect(QRectF(0, y, kWidth, 3.2 - i * 0.45));
    }
    QPainterPath above;
    above.addRect(QRectF(0, 0, kWidth, kHorizon));
    QLinearGradient sunFill(0, sun.y() - 62, 0, sun.y());
    sunFill.setColorAt(0.0, QColor(255, 236, 140));
    sunFill.setColorAt(1.0, QColor(255, 112, 76));
    p.setPen(Qt::NoPen);
    p.setBrush(sunFill);
    // The bands are cut out of the disc rather than painted over it, so the sky and glow behind
    // show through. The last intersection drops the half below the horizon.
    p.drawPath(disc.subtracted(bands).intersected(above));

    // Far hills.
    QPainterPath hills;
    hills.moveTo(0, kHorizon);
    const double heights[] = {22, 30, 18, 36, 24, 14, 28, 40, 20, 26};
    for (int i = 0; i <= 9; ++i) {
        // The loop bound has to match the ten heights. The last peak is at x = 380, beyond the
        // right edge, so the ridge runs out of the picture instead of ending inside it.
        hills.lineTo(i * 40.0 + 20, kHorizon - heights[i]);
    }
    hills.lineTo(kWidth, kHorizon);
    hills.closeSubpath();
    p.setBrush(QColor(54, 26, 78));
    p.drawPath(hills);
    QPainterPath nearHills;
    nearHills.moveTo(0, kHorizon);
    nearHills.cubicTo(60, kHorizon - 26, 110, kHorizon - 4, 170, kHorizon - 12);
    nearHills.cubicTo(230, kHorizon - 22, 290, kHorizon - 2, kWidth, kHorizon - 18);
    nearHills.lineTo(kWidth, kHorizon);
    nearHills.closeSubpath();
    p.setBrush(QColor(36, 22, 58));
    p.drawPath(nearHills);
}

// One sample of the road. The half width is in pixels, while the distance is in perspective-scaled
// units that serve to place the stripes.
struct TrackPoint {
    QPointF centre;
    double halfWidth;
    double distance;  // along the road, growing toward the viewer
};

// Samples a cubic Bezier curve at 241 evenly spaced values of t, from the horizon to 30 pixels
// below the picture, so the road's near end is out of sight. The points are ordered from far to
// near, which Band and the kerb loop in DrawGround build on.
std::vector<TrackPoint> Track() {
    std::vector<TrackPoint> points;
    const int steps = 240;
    const QPointF p0(170, kHorizon), p1(215, 250), p2(10, 300), p3(92, kHeight + 30);
    double distance = 0;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double u = 1 - t;
        const QPointF c = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        // The half width grows from 1.5 at the horizon to 119.5 at the near end. The exponent
        // keeps the far part narrow: halfway, at t = 0.5, it is only about 38.
        const double half = 1.5 + 118 * std::pow(t, 1.7);
        if (!points.empty()) {
            // Near parts of the road pass by faster: scale the distance by the perspective.
            const QPointF d = c - points.back().centre;
            // The divisor runs from about 0.6 far away to about 10.5 close by, so a pixel of road
            // counts for roughly 1.6 units at the horizon and under 0.1 at the front. Stripes of
            // equal distance thus look longer the nearer they are.
            distance += std::hypot(d.x(), d.y()) / (0.5 + half / 12);
        }
        points.push_back({c, half, distance});
    }
    return points;
}

// Gives a point beside sample i, with the offset counted in half widths: 0 is the centre line, 1
// and -1 are the road's edges. The direction comes from the samples before and after, or from the
// sample itself and its one neighbour at either end. As y grows downward, a positive offset lies
// on the left of the picture where the road runs straight down.
QPointF Side(const std::vector<TrackPoint>& track, size_t i, double offset) {
    const size_t a = i == 0 ? 0 : i - 1;
    const size_t b = i + 1 < track.size() ? i + 1 : i;
    QVector2D dir(track[b].centre - track[a].centre);
    dir.normalize();
    const QPointF normal(-dir.y(), dir.x());
    return track[i].centre + normal * offset * track[i].halfWidth;
}

// Walks out along one offset and back along the other, so the outline closes without crossing
// itself. Both ends are included, so the last index must be below the track's size.
QPolygonF Band(const std::vector<TrackPoint>& track, size_t from, size_t to, double inner,
               double outer) {
    QPolygonF band;
    for (size_t i = from; i <= to; ++i) {
        band << Side(track, i, inner);
    }
    // The test compares before it decrements, so the body sees the indices from the last down to
    // the first. With 0 and 1 it visits 1, then 0, and stops without the unsigned index having to
    // go below zero.
    for (size_t i = to + 1; i-- > from;) {
        band << Side(track, i, outer);
    }
    return band;
}

void DrawGround(QPainter& p) {
    QLinearGradient grass(0, kHorizon, 0, kHeight);
    grass.setColorAt(0.0, QColor(20, 52, 56));
    grass.setColorAt(1.0, QColor(24, 96, 70));
    p.fillRect(QRectF(0, kHorizon, kWidth, kHeight - kHorizon), grass);

    // Light from the sun running over the ground.
    QRadialGradient sheen(QPointF(150, kHorizon), 220);
    sheen.setColorAt(0.0, QColor(255, 150, 90, 70));
    sheen.setColorAt(1.0, QColor(255, 150, 90, 0));
    p.fillRect(QRectF(0, kHorizon, kWidth, kHeight - kHorizon), sheen);

    const std::vector<TrackPoint> track = Track();
    const size_t last = track.size() - 1;

    QLinearGradient asphalt(0, kHorizon, 0, kHeight);
    asphalt.setColorAt(0.0, QColor(120, 96, 112));
    asphalt.setColorAt(0.25, QColor(70, 70, 84));
    asphalt.setColorAt(1.0, QColor(52, 56, 66));
    p.setPen(Qt::NoPen);
    p.setBrush(asphalt);
    // The whole road is one polygon, so there are no antialiased seams between its pieces.
    p.drawPolygon(Band(track, 0, last, -1.0, 1.0));

    // Kerbs in red and white, and the dashed centre line.
    const double kerbLength = 7.0;
    // Each piece joins a sample to the next one, so the loop stops before the last sample.
    for (size_t i = 0; i < last; ++i) {
        // A distance of 15 gives 15 / 7 = 2, an even stripe: red kerbs and a centre dash. The next
        // stripe has white kerbs and no dash, so dashes and red pieces stay level with each other.
        const int stripe = int(track[i].distance / kerbLength);
        const QColor kerb = stripe % 2 == 0 ? QColor(224, 40, 44) : QColor(244, 244, 240);
        p.setBrush(kerb);
        p.drawPolygon(Band(track, i, i + 1, -1.13, -1.0));
        p.drawPolygon(Band(track, i, i + 1, 1.0, 1.13));
        if (stripe % 2 == 0) {
            p.setBrush(QColor(236, 226, 170));
            p.drawPolygon(Band(track, i, i + 1, -0.035, 0.035));
        }
    }
}

void DrawTitle(QPainter& p) {
    const QFont font = TitleFont(42);
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("BRAKMOOR"));
    const QRectF box = word.boundingRect();
    // Scaling by the measured width makes the lettering 262 pixels wide whichever font was found.
    const double scale = 262.0 / box.width();
    QTransform place;
    // The calls act on a point in reverse order: the ink's left edge moves to 0, then the word is
    // scaled, then it is placed with its left edge at x = 52 and its baseline at y = 84.
    place.translate(52, 84);
    place.scale(scale, scale * 1.05);
    place.translate(-box.left(), 0);
    const QPainterPath title = place.map(word);

    // Speed lines behind the lettering.
    p.setPen(Qt::NoPen);
    // The remainders of i stagger the start, length and strength of the lines: they start at x =
    // 30, 44 or 58, and their opacity ends at 90, 130 or 170.
    for (int i = 0; i < 7; ++i) {
        const double y = 54 + i * 5.5;
        QLinearGradient fade(30, 0, 190, 0);
        fade.setColorAt(0.0, QColor(255, 255, 255, 0));
        fade.setColorAt(1.0, QColor(255, 255, 255, 90 + (i % 3) * 40));
        p.setBrush(fade);
        p.drawRect(QRectF(30 + (i % 3) * 14, y, 150 - (i % 2) * 40, 1.6));
    }

    // The stroke is centred on the outline and the chrome fill then covers its inner half, which
    // leaves a dark border about 2.5 pixels wide outside the letters.
    p.setPen(QPen(QColor(10, 16, 40), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(title);
    const QRectF bounds = title.boundingRect();
    QLinearGradient chrome(0, bounds.top(), 0, bounds.bottom());
    chrome.setColorAt(0.0, QColor(255, 255, 255));
    // Two stops this close together make the sharp light-to-dark break across the middle that
    // reads as polished metal.
    chrome.setColorAt(0.48, QColor(196, 214, 236));
    chrome.setColorAt(0.52, QColor(108, 128, 160));
    chrome.setColorAt(1.0, QColor(226, 236, 250));
    p.setPen(Qt::NoPen);
    p.setBrush(chrome);
    p.drawPath(title);

    // The "2" on a red slanted plate under the right end of the name.
    QPolygonF plate({{262, 92}, {330, 92}, {314, 150}, {246, 150}});
    QLinearGradient red(0, 92, 0, 150);
    red.setColorAt(0.0, QColor(240, 70, 56));
    red.setColorAt(1.0, QColor(160, 20, 28));
    p.setPen(QPen(QColor(255, 230, 220), 2.0));
    p.setBrush(red);
    p.drawPolygon(plate);

    QPainterPath two;
    two.addText(0, 0, TitleFont(54), QStringLiteral("2"));
    const QRectF twoBox = two.boundingRect();
    QTransform placeTwo;
    // Centres the ink of the digit, not its advance box, on (288, 121), the middle of the slanted
    // plate.
    placeTwo.translate(288 - twoBox.center().x(), 121 - twoBox.center().y());
    const QPainterPath twoPath = placeTwo.map(two);
    p.setPen(QPen(QColor(70, 6, 14), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(twoPath);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 240));
    p.drawPath(twoPath);
}

// All positions are offsets from the panel's rectangle, so the captions and the rule move with it.
// The left side slants from 22 pixels in at the top to the rectangle's corner at the bottom.
void DrawMenuPanel(QPainter& p) {
    const QRectF r = kMenuPanel;
    QPolygonF panel({{r.left() + 22, r.top()},
                     {r.right(), r.top()},
                     {r.right(), r.bottom()},
                     {r.left(), r.bottom()}});
    QLinearGradient steel(0, r.top(), 0, r.bottom());
    steel.setColorAt(0.0, QColor(120, 150, 190));
    steel.setColorAt(1.0, QColor(78, 108, 150));
    p.setPen(QPen(QColor(214, 228, 246), 1.5));
    p.setBrush(steel);
    p.drawPolygon(panel);

    // A red edge along the slanted side, like a wing's end plate.
    QPolygonF edge({{r.left() + 22, r.top()},
                    {r.left() + 30, r.top()},
                    {r.left() + 8, r.bottom()},
                    {r.left(), r.bottom()}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 40, 44));
    p.drawPolygon(edge);

    // Group captions and the rule between the game and the installers.
    QFont caption(QStringLiteral("DejaVu Sans"));
    caption.setPixelSize(9);
    caption.setBold(true);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    p.setFont(caption);
    p.setPen(QColor(226, 236, 250, 200));
    // The point given is the left end of the text's baseline, not its top corner.
    p.drawText(QPointF(r.left() + 32, r.top() + 14), QStringLiteral("RACE"));
    p.drawText(QPointF(r.left() + 20, r.top() + 92), QStringLiteral("SETUP"));
    p.setPen(QPen(QColor(226, 236, 250, 110), 1.0));
    p.drawLine(QPointF(r.left() + 24, r.top() + 78), QPointF(r.right() - 12, r.top() + 78));
}

void DrawCloseButton(QPainter& p) {
    const double radius = 12;
    QLinearGradient red(0, kCloseButton.y() - radius, 0, kCloseButton.y() + radius);
    red.setColorAt(0.0, QColor(236, 72, 60));
    red.setColorAt(1.0, QColor(170, 24, 30));
    p.setPen(QPen(QColor(255, 220, 210), 1.5));
    p.setBrush(red);
    p.drawEllipse(kCloseButton, radius, radius);
}

// Needs the clip lifted, since the 3-pixel stroke lies half outside the body and would lose that
// half.
void DrawRim(QPainter& p, const QPainterPath& body) {
    QLinearGradient rim(0, 0, kWidth, kHeight);
    rim.setColorAt(0.0, QColor(236, 240, 250));
    rim.setColorAt(0.5, QColor(120, 130, 150));
    rim.setColorAt(1.0, QColor(210, 218, 232));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(rim), 3.0));
    p.drawPath(body);
    p.setPen(QPen(QColor(12, 14, 24), 1.0));
    QTransform inset;
    // Shrinks the outline about the picture's centre, by 4 in 327 across and 4 in 428 down, which
    // moves the thin dark line roughly two pixels inward on each side.
    inset.translate(kWidth / 2.0, kHeight / 2.0);
    inset.scale(1 - 4.0 / 327, 1 - 4.0 / 428);
    inset.translate(-kWidth / 2.0, -kHeight / 2.0);
    p.drawPath(inset.map(body));
}

// The last rows of the body become a chequered flag whose black squares are cut out of the
// window, as every black pixel of the picture is.
void CutChequeredEdge(QPainter& p, const QPainterPath& body) {
    // Two rows of 8 starting at 418 end at 434, exactly the body's bottom edge.
    const double size = 8;
    const double top = 418;
    // The clip, pen and composition mode set here must not leak into later drawing, so they are
    // saved and put back.
    p.save();
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col * size < kWidth; ++col) {
            const QRectF square(col * size, top + row * size, size, size);
            if ((row + col) % 2 == 0) {
                // Painting a transparent colour in the normal mode would change nothing; Clear
                // erases what is there, the rim included.
                p.setCompositionMode(QPainter::CompositionMode_Clear);
                p.fillRect(square, Qt::transparent);
            } else {
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                p.fillRect(square, QColor(232, 234, 238));
            }
        }
    }
    p.restore();
}

// Builds the picture on a transparent canvas, then flattens it onto black. The flag has to be cut
// last, because whatever is painted later would fill its holes again.
QImage Artwork() {
    QImage canvas(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The painter lives in its own scope so that it has finished with the canvas before the
        // pixels are read.
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath body = BodyOutline();
        p.save();
        p.setClipPath(body);
        DrawSky(p);
        DrawGround(p);
        DrawTitle(p);
        DrawMenuPanel(p);
        DrawCloseButton(p);
        p.restore();
        DrawRim(p, body);

        QLinearGradient streak(0, 0, 30, 0);
        streak.setColorAt(0.0, QColor(200, 214, 236, 90));
        streak.setColorAt(1.0, QColor(226, 236, 250));
        p.setPen(Qt::NoPen);
        p.setBrush(streak);
        p.drawPath(Streaks());
        CutChequeredEdge(p, body);
    }

    // Onto the black surround. Only the surround, the chequered cut-outs and the faint fringe
    // of antialiased edges may end up exactly black: dark colours inside are lifted a step.
    QImage picture(kWidth, kHeight, QImage::Format_RGB888);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const QRgb c = canvas.pixel(x, y);  // premultiplied over black is the colour itself
            QRgb out = qRgb(qRed(c), qGreen(c), qBlue(c));
            // The mask drops the opaque alpha that qRgb puts in. A black pixel with alpha 200
            // becomes (2, 2, 3), while one with alpha 100 counts as fringe and stays black.
            if (qAlpha(c) >= 128 && (out & 0xffffffu) == 0) {
                out = qRgb(2, 2, 3);
            }
            picture.setPixel(x, y, out);
        }
    }
    return picture;
}

// Drawn in 256 units and scaled to the size asked for, like a picture in its own right rather than
// a reduced copy of the launcher's.
QImage Icon(int size) {
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    QPainterPath tile;
    tile.addRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
    p.setClipPath(tile);
    QLinearGradient sky(0, 8, 0, 248);
    sky.setColorAt(0.0, QColor(24, 28, 72));
    sky.setColorAt(0.5, QColor(150, 56, 104));
    sky.setColorAt(0.56, QColor(255, 150, 84));
    // Two stops almost on top of each other give a hard horizon at about y = 142, where the road
    // polygon begins.
    sky.setColorAt(0.5601, QColor(26, 80, 70));
    sky.setColorAt(1.0, QColor(24, 110, 76));
    p.fillRect(QRectF(0, 0, 256, 256), sky);

    // The road running into the sunset.
    QPolygonF road({{118, 142}, {138, 142}, {236, 256}, {20, 256}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 62, 76));
    p.drawPolygon(road);
    p.setBrush(QColor(230, 40, 44));
    // Each kerb shares an outer edge with the road and widens from 4 units at the horizon to 20 at
    // the bottom.
    p.drawPolygon(QPolygonF({{118, 142}, {122, 142}, {40, 256}, {20, 256}}));
    p.drawPolygon(QPolygonF({{134, 142}, {138, 142}, {236, 256}, {216, 256}}));
    p.setBrush(QColor(244, 236, 190));
    for (int i = 0; i < 3; ++i) {
        // The dashes grow toward the viewer: the first starts at y = 150 and is 2 wide at its top,
        // the third at y = 222 and is 12 wide.
        const double y0 = 150 + i * 36.0;
        const double w0 = 1 + i * 2.5;
        p.drawPolygon(QPolygonF(
            {{128 - w0, y0}, {128 + w0, y0}, {128 + w0 + 2, y0 + 20}, {128 - w0 - 2, y0 + 20}}));
    }
    // The clip was needed for the road, which runs to y = 256, past the tile's edge at 248. The
    // rim drawn at the end needs it off, or the outer half of its stroke would be cut away.
    p.setClipping(false);

    // A slanted "2" in chrome over it.
    QPainterPath two;
    two.addText(0, 0, TitleFont(150), QStringLiteral("2"));
    const QRectF box = two.boundingRect();
    QTransform place;
    place.translate(128 - box.center().x(), 104 - box.center().y());
    const QPainterPath twoPath = place.map(two);
    // Half of this stroke ends up under the chrome fill, leaving a dark border 7 units wide that
    // separates the digit from the sunset.
    p.setPen(QPen(QColor(16, 12, 40), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(twoPath);
    QLinearGradient chrome(0, 30, 0, 180);
    chrome.setColorAt(0.0, QColor(255, 255, 255));
    chrome.setColorAt(0.5, QColor(200, 216, 238));
    chrome.setColorAt(0.53, QColor(110, 130, 164));
    chrome.setColorAt(1.0, QColor(232, 240, 252));
    p.setPen(Qt::NoPen);
    p.setBrush(chrome);
    p.drawPath(twoPath);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(236, 240, 250, 200), 6));
    p.drawPath(tile);
    return icon;
}

}  // namespace

// The application object has to exist before text is drawn, as Qt's font handling depends on it.
// Without an argument the files go to the current folder.
int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QDir out(folder);
    QTextStream err(stderr);

    if (!Artwork().save(out.filePath(QStringLiteral("launcher.png")))) {
        err << "cannot write " << out.filePath(QStringLiteral("launcher.png")) << "\n";
        return 1;
    }
    // The first file that can't be written stops the run with status 1; those already saved
    // remain.
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString name = QStringLiteral("brakmoor2-%1.png").arg(size);
        if (!Icon(size).save(out.filePath(name))) {
            err << "cannot write " << out.filePath(name) << "\n";
            return 1;
        }
    }
    return 0;
}
