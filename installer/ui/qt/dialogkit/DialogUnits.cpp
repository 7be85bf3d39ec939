/*
 * Measures a font's base units and scales dialog units to pixels with them.
 */
#include "ui/qt/dialogkit/DialogUnits.h"

#include <QFontMetrics>

#include "ui/dialogkit/Scaling.h"

namespace gh::dialogkit {

BaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    // averageCharWidth() weighs every glyph of the font; the dialog manager averages only these.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average letter width, rounded to the nearest pixel: an advance of 340 for the 52 letters
    // gives 340 / 26 = 13, then (13 + 1) / 2 = 7.
    return BaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

int ToPixelsX(int units, BaseUnits base) {
    return ScaledLength(units, base.x, 4);
}

int ToPixelsY(int units, BaseUnits base) {
    return ScaledLength(units, base.y, 8);
}

// Sizes are scaled apart from positions, so controls of equal size stay equal wherever they stand.
// With a base of 6 by 13, 40 by 16 units become 60 by 26 pixels.
QRect ToPixels(const QRect& units, BaseUnits base) {
    return QRect(ToPixelsX(units.x(), base), ToPixelsY(units.y(), base),
                 ToPixelsX(units.width(), base), ToPixelsY(units.height(), base));
}

QSize ToPixels(const QSize& units, BaseUnits base) {
    return QSize(ToPixelsX(units.width(), base), ToPixelsY(units.height(), base));
}

}  // namespace gh::dialogkit
