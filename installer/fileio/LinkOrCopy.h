#pragma once

#include <string_view>

#include "GameFolder.h"

namespace gh {

// Gives `toGamePath`, which must not exist, the bytes `fromGamePath` holds now, durably: a second
// name of the very same file where the file system allows it (no bytes are written, so it costs
// next to nothing), a synced copy where it does not. Throws FileError: naming `toGamePath`, with
// EEXIST when that name is taken; `toGamePath` is then not there.
void LinkOrCopy(const GameFolder& folder, std::string_view fromGamePath,
                std::string_view toGamePath);

}  // namespace gh
