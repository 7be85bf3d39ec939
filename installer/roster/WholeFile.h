#pragma once

#include <string>

#include "fileio/InputFile.h"

namespace gh {

// The rest of a file from its position, for files small enough to hold (rosters, packages).
std::string ReadWhole(InputFile& file);

}  // namespace gh
