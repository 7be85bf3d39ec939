#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "fileio/InputFile.h"
#include "roster/COpponent.h"
#include "roster/EntryFormat.h"

namespace gh {

// Skips the roster's first line that holds anything (normally the entry count, which is not
// trusted: the entries themselves decide how many there are). A file without such a line throws
// FileError (EndOfFile) naming the file. Returns the line it skipped.
std::string SkipCountLine(InputFile& file);

// What the roster writer puts after the last entry.
inline constexpr std::string_view kRosterEnd = "END";

// The roster as it is saved: the count and a blank line, then per entry its header
// ("// Opponent i"), its text and two blank lines, then "END"; CR LF throughout. `countNote`, when
// not empty, follows the count as a comment ("12 // NOTE"), which every reader of the count skips.
std::string FormatRoster(const OpponentList& installed, std::string_view countNote = {});

// The same handed to `write` a piece at a time, to be written out without the whole roster being
// put together first.
template <class Write>
void WriteRoster(const OpponentList& installed, Write&& write, std::string_view countNote = {}) {
    const auto number = [&write](std::size_t value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    };
    number(installed.size());
    if (!countNote.empty()) {
        write(" // ");
        write(countNote);
    }
    write("\r\n\r\n");
    for (std::size_t i = 0; i < installed.size(); ++i) {
        write(kEntryHeaderWord);
        write(" ");
        number(i);
        write("\r\n");
        write(std::string_view(installed[i]->m_strText));
        write("\r\n\r\n");
    }
    write(kRosterEnd);
    write("\r\n");
}

}  // namespace gh
