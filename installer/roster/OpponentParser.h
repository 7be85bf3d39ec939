#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "fileio/InputFile.h"
#include "roster/COpponent.h"

namespace gh {

// The entry format: eleven value lines, each known by its ordinal (1 to 11) alone.
inline constexpr int kValueLinesPerEntry = 11;
inline constexpr int kCarValue = 3;
inline constexpr int kImageValue = 7;
// What value line k is called in messages ("" when it has no meaning of its own), and what the
// summary shows of it: `summaryLabel` and the value, when `inSummary`.
struct ValueLabel {
    std::string_view name;
    std::string_view summaryLabel;
    bool inSummary;
};
inline constexpr ValueLabel kValueLabels[kValueLinesPerEntry + 1] = {
    {"", "", false},
    {"driver", "Driver: ", true},
    {"", "", false},
    {"car", "Car: ", true},
    {"strength", "Strength: ", true},
    {"cost", "Cost: ", true},
    {"network availability", "Network Availability: ", true},
    {"image file", "", false},
    {"", "", true},
    {"", "", true},
    {"", "", true},
    {"description", "Description: ", true},
};
// A comment line that begins so is an entry header, left out of the entry: the roster is saved
// with fresh, renumbered ones.
inline constexpr std::string_view kHeaderStart = "// Opponen";
// Whether a trimmed line is such a header.
inline bool IsLeftOutAsHeader(std::string_view trimmed) {
    return trimmed.starts_with(kHeaderStart);
}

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
