#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "fileio/InputFile.h"
#include "roster/COpponent.h"
#include "roster/EntryFormat.h"

namespace gh {

// Reads the next opponent entry: eleven value lines (lines whose value is not empty) with any
// other lines among them. Returns nothing when the file ends before the eleventh value line.
// Afterwards the file stands at the start of the next entry's first value line.
//
// Only the end of the file ends an entry quietly; a file that fails to read throws FileError, so
// a caller never mistakes a damaged roster for a shorter one.
//
// An observer sees every line as the parser takes it, for tools that explain why an entry reads
// the way it does. The line that ends an entry (its twelfth value line) is seen again by the call
// that reads the next entry.
struct ParsedLine {
    std::uint64_t offset;   // where the line starts in the file
    std::string_view line;  // as ReadLine gave it
    std::string_view value;
    int ordinal;  // 1 to 12 for a value line, 0 for a line without a value
    bool kept;    // whether it went into the entry's text
};
using LineObserver = std::function<void(const ParsedLine&)>;

std::unique_ptr<COpponent> ParseOpponent(InputFile& file, const PreviewLookup& previewLookup,
                                         const LineObserver& observer = {});

}  // namespace gh
