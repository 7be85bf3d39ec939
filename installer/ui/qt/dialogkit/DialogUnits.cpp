#include "dialogkit/DialogUnits.h"

#include <QFontMetrics>

namespace gh::dialogkit {
namespace {

// MulDiv: the product before the division, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

}  // namespace

BaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    // averageCharWidth() weighs every glyph of the font; the dialog manager averages only these.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return BaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

int ToPixelsX(int units, BaseUnits base) {
    return MulDiv(units, base.x, 4);
}

int ToPixelsY(int units, BaseUnits base) {
    return MulDiv(units, base.y, 8);
}

QRect ToPixels(const QRect& units, BaseUnits base) {
    return QRect(ToPixelsX(units.x(), base), ToPixelsY(units.y(), base),
                 ToPixelsX(units.width(), base), ToPixelsY(units.height(), base));
}

QSize ToPixels(const QSize& units, BaseUnits base) {
    return QSize(ToPixelsX(units.width(), base), ToPixelsY(units.height(), base));
}

}  // namespace gh::dialogkit
