/*
 * Scales lengths, rectangles and fonts from the 96 dpi design to another density. One integer
 * function does the rounding, and the other two apply it to edges and to the font height.
 */
#include "FormScaling.h"

namespace launcher {

int ScaledToDpi(int pixels, int dpi) {
    // Halves round away from zero, as the system's own scaling (MulDiv) does.
    const long long scaled = static_cast<long long>(pixels) * dpi;
    const long long half = kDesignDpi / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kDesignDpi
                                        : -((-scaled + half) / kDesignDpi));
}

Bounds ScaledToDpi(const Bounds& bounds, int dpi) {
    const int left = ScaledToDpi(bounds.left, dpi);
    const int top = ScaledToDpi(bounds.top, dpi);
    // At 120 dpi, left 10 and width 10 give edges 13 and 25, so the width is 12; scaled alone it
    // would be 13.
    return Bounds{left, top, ScaledToDpi(bounds.Right(), dpi) - left,
                  ScaledToDpi(bounds.top + bounds.height, dpi) - top};
}

FontDescription ScaledToDpi(const FontDescription& font, int dpi) {
    return FontDescription{font.family, ScaledToDpi(font.height, dpi), font.bold};
}

}  // namespace launcher
