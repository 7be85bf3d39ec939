// The kept rosters as the editing session offers them: compared with the installed list, and put
// in its place as one step that can be taken back.
#include <utility>

#include "fileio/FileError.h"
#include "roster/RosterFile.h"
#include "session/RosterEditor.h"

namespace gh {

std::vector<RosterEditor::EarlierRosterSummary> RosterEditor::EarlierRosters() const {
    std::vector<EarlierRosterSummary> summaries;
    for (EarlierRoster& roster : RosterHistory(folder_).List()) {
        EarlierRosterSummary summary;
        try {
            const OpponentList entries = ReadRosterFile(folder_, roster.gamePath);
            summary.opponents = entries.size();
            summary.difference = CompareRosters(roster_.Installed(), entries);
        } catch (const FileError& error) {
            summary.problem = error.Message();
        }
        summary.roster = std::move(roster);
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

RowsToShow RosterEditor::PutEarlierRoster(std::string_view id) {
    const std::optional<EarlierRoster> roster = RosterHistory(folder_).Find(id);
    if (!roster) {
        throw FileError(FileCause::NotFound, 0, JoinGamePath(kHistoryFolder, id), "open",
                        "no kept roster has that ID");
    }
    // Read whole before the list changes, so a roster that cannot be read changes nothing.
    return PutInstalledList(ReadRosterFile(
        folder_, roster->gamePath,
        [this](const std::string& baseName) { return previews_.GetPreviewIndex(baseName); }));
}

RowsToShow RosterEditor::PutInstalledList(OpponentList entries) {
    // All out, from the last row, then all in: undone, the puts leave in one go and the takes
    // come back each at the end of the list; made again, the same the other way.
    const std::size_t before = roster_.Installed().size();
    std::vector<std::unique_ptr<COpponent>> taken = roster_.TakeInstalledRange(0, before);
    EditStep step;
    step.reserve(before + entries.size());
    for (std::size_t row = before; row > 0; --row) {
        step.push_back({InstalledChange::Kind::Taken, row - 1, std::move(taken[row - 1])});
    }
    RowsToShow shown;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        step.push_back({InstalledChange::Kind::Put, row, nullptr});
        shown.rows.push_back(row);
    }
    roster_.PutInstalledRange(0, std::move(entries));
    history_.Record(std::move(step));
    return shown;
}

}  // namespace gh
