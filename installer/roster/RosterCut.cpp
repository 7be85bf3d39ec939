/*
 * Decides whether what follows the last complete entry is the roster's normal end or an entry cut
 * short, by running ParseOpponent over it again with an observer that counts lines, and words the
 * error for the second case. FindCut leaves the file wherever that reading stopped.
 */
#include "roster/RosterCut.h"

#include <string_view>

#include "roster/OpponentParser.h"

namespace gh {

std::optional<RosterCut> FindCut(InputFile& file, std::uint64_t start, std::size_t opponent) {
    RosterCut cut{opponent, 0, 0};
    bool endsRoster = false;
    file.Seek(start);
    // The parser's own reading, so the count is of the lines it would have kept.
    ParseOpponent(file, {}, [&](const ParsedLine& line) {
        // Only the first value line can mark the end; an "END" further into an entry counts as an
        // ordinary value.
        if (line.ordinal == 1) {
            endsRoster = line.value == std::string_view("END");
        }
        cut.valueLines += line.ordinal > 0 ? 1 : 0;
        cut.lines += line.kept ? 1 : 0;
    });
    if (cut.valueLines == 0 || endsRoster) {
        return std::nullopt;
    }
    return cut;
}

FileError CutRosterError(const RosterCut& cut, const std::string& fileName) {
    const auto plural = [](int count, const char* noun) {
        return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
    };
    return FileError(FileCause::Damaged, 0, fileName, "load",
                     "the file ends inside opponent " + std::to_string(cut.opponent) +
                         ", which has only " + plural(cut.valueLines, "value line") +
                         " of the 11 an entry needs: saving would lose its " +
                         plural(cut.lines, "line"));
}

}  // namespace gh
