#pragma once

#include <memory>

#include "fileio/InputFile.h"
#include "roster/COpponent.h"

namespace gh {

// ParseOpponent() for the usual entry of a big roster: one that the file's buffer already holds
// whole, with the first line of the next entry after it, and whose lines hold no CR but the one
// before their LF. Reads it from the buffer in one pass and leaves the file at that next line, as
// ParseOpponent() does; the preview index is left to the caller.
//
// Returns nothing, with nothing read, for any other entry: the caller reads it a line at a time.
std::unique_ptr<COpponent> ParseBufferedEntry(InputFile& file);

}  // namespace gh
