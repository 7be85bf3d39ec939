#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace gh::dialogkit {

// The dialog font's base units, from which dialog units become pixels as the Windows dialog
// manager computes them: x pixels = x units * baseX / 4, y pixels = y units * baseY / 8.
struct BaseUnits {
    int x = 0;  // average width of the Latin letters, in pixels
    int y = 0;  // the font's height, in pixels
    friend bool operator==(const BaseUnits&, const BaseUnits&) = default;
};

BaseUnits BaseUnitsOf(const QFont& font);

int ToPixelsX(int units, BaseUnits base);
int ToPixelsY(int units, BaseUnits base);
QRect ToPixels(const QRect& units, BaseUnits base);
QSize ToPixels(const QSize& units, BaseUnits base);

}  // namespace gh::dialogkit
