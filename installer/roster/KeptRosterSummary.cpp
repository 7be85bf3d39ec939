#include "roster/KeptRosterSummary.h"

#include <utility>

#include "fileio/FileError.h"
#include "roster/RosterFile.h"

namespace gh {

std::vector<KeptRosterSummary> SummarizeKeptRosters(const GameFolder& folder,
                                                    const OpponentList* current) {
    std::vector<KeptRosterSummary> summaries;
    for (KeptRoster& roster : RosterHistory(folder).List()) {
        KeptRosterSummary summary;
        try {
            const OpponentList entries = ReadRosterFile(folder, roster.gamePath);
            summary.opponents = entries.size();
            if (current) {
                summary.difference = CompareRosters(*current, entries);
            }
        } catch (const FileError& error) {
            summary.problem = error.Message();
        }
        summary.roster = std::move(roster);
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

}  // namespace gh
