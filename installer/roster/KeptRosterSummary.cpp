/*
 * Turns the history's list into summaries in the same order, handing the reading and comparing of
 * each roster to SummarizeRoster().
 */
#include "roster/KeptRosterSummary.h"

#include <utility>

#include "roster/RosterFile.h"

namespace gh {

std::vector<KeptRosterSummary> SummarizeKeptRosters(const GameFolder& folder,
                                                    const OpponentList* current) {
    std::vector<KeptRosterSummary> summaries;
    for (KeptRoster& roster : RosterHistory(folder).List()) {
        KeptRosterSummary summary;
        SummarizeRoster(
            summary, [&] { return ReadRosterFile(folder, roster.gamePath); }, current);
        // Moved only now, since the lambda above reads roster.gamePath while SummarizeRoster()
        // runs.
        summary.roster = std::move(roster);
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

}  // namespace gh
