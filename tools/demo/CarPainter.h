#pragma once

#include "demo/DemoCatalogue.h"
#include "fixtures/Tiles.h"

namespace gh::demo {

// The 192 x 128 preview of a car: the car drawn in its colour on a plain scene, with its name, so
// that each preview is told apart at a glance. Needs a QGuiApplication for the text.
fixtures::Picture PaintCar(const CarArt& art);

}  // namespace gh::demo
