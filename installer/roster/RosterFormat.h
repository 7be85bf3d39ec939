#pragma once

#include <string>

#include "fileio/InputFile.h"
#include "roster/COpponent.h"

namespace gh {

// Skips the roster's first line that holds anything (normally the entry count, which is not
// trusted: the entries themselves decide how many there are). A file without such a line throws
// FileError (EndOfFile) naming the file. Returns the line it skipped.
std::string SkipCountLine(InputFile& file);

// The roster as it is saved: the count and a blank line, then per entry "// Opponent i", its
// text and two blank lines, then "END"; CR LF throughout.
std::string FormatRoster(const OpponentList& installed);

}  // namespace gh
