#pragma once

#include <string>

#include "adding/AddCars.h"

namespace gh {

// What a package added is told when other packages of the folder hold its car already (UTF-8,
// one clause without its stop): "car "Kestrel" is also in Kestrel.c2c, so the available list
// shows it twice". Empty when none does.
std::string CarAlsoInText(const AddedFile& file);

}  // namespace gh
