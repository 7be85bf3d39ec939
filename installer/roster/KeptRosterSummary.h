#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fileio/FileError.h"
#include "fileio/GameFolder.h"
#include "roster/COpponent.h"
#include "roster/RosterDifference.h"
#include "roster/RosterHistory.h"

namespace gh {

// A kept roster, read and compared with the current roster.
struct KeptRosterSummary {
    KeptRoster roster;
    std::optional<std::size_t> opponents;        // none when it cannot be read
    std::optional<RosterDifference> difference;  // from the current roster to it, when compared
    std::string problem;                         // why it cannot be read (UTF-8); else empty
};

// Fills a summary's opponents and difference from `current` with the roster `read` returns, or
// its problem when `read` throws FileError: one way for every list of rosters kept aside.
template <class Summary, class Read>
void SummarizeRoster(Summary& summary, Read&& read, const OpponentList* current) {
    try {
        const OpponentList entries = read();
        summary.opponents = entries.size();
        if (current) {
            summary.difference = CompareRosters(*current, entries);
        }
    } catch (const FileError& error) {
        summary.problem = error.Message();
    }
}

// The kept rosters of `folder`, newest first, each compared with `current` (none: not compared,
// as when the current roster cannot be read). One that cannot be read is listed with why, so it
// does not hide the others. Throws FileError when the kept rosters cannot be listed.
std::vector<KeptRosterSummary> SummarizeKeptRosters(const GameFolder& folder,
                                                    const OpponentList* current);

}  // namespace gh
