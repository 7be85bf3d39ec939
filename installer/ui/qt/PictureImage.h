#pragma once

#include <QImage>

#include "previews/Picture.h"

namespace gh::qt {

// A copy of a preview picture (24-bit, blue green red) as a QImage, every pixel unchanged.
QImage ToQImage(const Picture& picture);

}  // namespace gh::qt
