/*
 * Converts lengths, boxes and fonts from the design's pixels to a screen's, all through the one
 * function for a single length.
 */
#include "form/FormScaling.h"

#include "ui/dialogkit/Scaling.h"

namespace launcher {

int ScaledToDpi(int pixels, int dpi) {
    return gh::dialogkit::ScaledLength(pixels, dpi, kDesignDpi);
}

Bounds ScaledToDpi(const Bounds& bounds, int dpi) {
    const int left = ScaledToDpi(bounds.left, dpi);
    const int top = ScaledToDpi(bounds.top, dpi);
    // The edges are scaled and the size is their difference, so boxes that touch still touch after
    // rounding.
    return Bounds{left, top, ScaledToDpi(bounds.Right(), dpi) - left,
                  ScaledToDpi(bounds.top + bounds.height, dpi) - top};
}

FontDescription ScaledToDpi(const FontDescription& font, int dpi) {
    return FontDescription{font.family, ScaledToDpi(font.height, dpi), font.bold};
}

}  // namespace launcher
