#pragma once

#include "form/FormDescription.h"
#include "ui/dialogkit/Scaling.h"

// The form is designed in the pixels of a screen of 96 dots per inch. On a denser screen every
// length grows in proportion, so the form looks as large as designed and its artwork, its labels
// and the places that answer the pointer stay together.
namespace launcher {

inline constexpr int kDesignDpi = gh::dialogkit::kDesignDpi;

// A length or a position of the design on a screen of `dpi`, to the nearest pixel.
int ScaledToDpi(int pixels, int dpi);

// A rectangle of the design on a screen of `dpi`. Its edges are scaled, not its size, so
// rectangles that share an edge as designed still share it (the labels' right edges).
Bounds ScaledToDpi(const Bounds& bounds, int dpi);

// A font of the design on a screen of `dpi`: the height of its characters grows with the form.
FontDescription ScaledToDpi(const FontDescription& font, int dpi);

}  // namespace launcher
