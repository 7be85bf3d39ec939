#pragma once

#include <memory>

#include "fileio/InputFile.h"
#include "roster/COpponent.h"

namespace gh {

// Reads the next opponent entry: eleven value lines (lines whose value is not empty) with any
// other lines among them. Returns nothing when the file ends before the eleventh value line.
// Afterwards the file stands at the start of the next entry's first value line.
//
// Only the end of the file ends an entry quietly; a file that fails to read throws FileError, so
// a caller never mistakes a damaged roster for a shorter one.
std::unique_ptr<COpponent> ParseOpponent(InputFile& file, const PreviewLookup& previewLookup);

}  // namespace gh
