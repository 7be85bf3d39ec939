/*
 * Reads a roster file into a list of entries: it skips the count line, parses until the parser
 * gives nothing, then makes sure the file did not stop inside an entry.
 */
#include "roster/RosterFile.h"

#include <string>

#include "roster/OpponentParser.h"
#include "roster/RosterCut.h"
#include "roster/RosterFormat.h"

namespace gh {

OpponentList ReadRosterFile(const GameFolder& folder, std::string_view gamePath,
                            const PreviewLookup& previewLookup) {
    InputFile file = folder.Open(gamePath);
    return ReadRosterFile(file, previewLookup);
}

OpponentList ReadRosterFile(InputFile& file, const PreviewLookup& previewLookup) {
    std::string countLine;
    return ReadRosterFile(file, countLine, previewLookup);
}

OpponentList ReadRosterFile(InputFile& file, std::string& countLine,
                            const PreviewLookup& previewLookup) {
    OpponentList entries;
    countLine = SkipCountLine(file);
    std::uint64_t start = file.Tell();
    while (auto entry = ParseOpponent(file, previewLookup)) {
        entries.push_back(std::move(entry));
        // Noted after each whole entry, because the failed parse that ends the loop has already
        // read past this point and FindCut needs to go back to it.
        start = file.Tell();
    }
    if (const std::optional<RosterCut> cut = FindCut(file, start, entries.size())) {
        throw CutRosterError(*cut, file.Name());
    }
    return entries;
}

}  // namespace gh
