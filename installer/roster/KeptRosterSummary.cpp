#include "roster/KeptRosterSummary.h"

#include <utility>

#include "roster/RosterFile.h"

namespace gh {

std::vector<KeptRosterSummary> SummarizeKeptRosters(const GameFolder& folder,
                                                    const OpponentList* current) {
    std::vector<KeptRosterSummary> summaries;
    const std::optional<RosterComparer> comparer =
        current ? std::optional<RosterComparer>(std::in_place, *current) : std::nullopt;
    for (KeptRoster& roster : RosterHistory(folder).List()) {
        KeptRosterSummary summary;
        SummarizeRoster(
            summary, [&] { return ReadRosterFile(folder, roster.gamePath); },
            comparer ? &*comparer : nullptr);
        summary.roster = std::move(roster);
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

}  // namespace gh
