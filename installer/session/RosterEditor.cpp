#include "session/RosterEditor.h"

#include <unordered_set>
#include <utility>

#include "fileio/FileError.h"
#include "previews/CarImagePaths.h"
#include "roster/RosterFile.h"

namespace gh {
namespace {

bool NextRowPut(const InstalledChange& before, const InstalledChange& after) {
    using Kind = InstalledChange::Kind;
    return before.kind == Kind::Put && after.kind == Kind::Put && after.row == before.row + 1;
}

// An install of many cars is a run of puts into neighbouring rows: taken back and made again in
// one go. Where the run that ends at `end` starts, or `end - 1` when there is none.
std::size_t PutsBefore(const EditStep& step, std::size_t end) {
    std::size_t first = end - 1;
    while (first > 0 && NextRowPut(step[first - 1], step[first])) {
        --first;
    }
    return first;
}

// Where the run that starts at `first` ends (one past it), or `first + 1` when there is none.
std::size_t PutsFrom(const EditStep& step, std::size_t first) {
    std::size_t end = first + 1;
    while (end < step.size() && NextRowPut(step[end - 1], step[end])) {
        ++end;
    }
    return end;
}

std::optional<RowToShow> FirstShown(const BatchEdit& batch) {
    if (batch.show.rows.empty()) {
        return std::nullopt;
    }
    return RowToShow{batch.show.side, batch.show.rows.front()};
}

}  // namespace

RosterEditor::RosterEditor(std::filesystem::path gameFolder, IListRows* availableRows,
                           IListRows* installedRows)
    : folder_(std::move(gameFolder)),
      previews_(folder_),
      roster_(
          folder_,
          [this](const std::string& baseName) { return previews_.GetPreviewIndex(baseName); },
          availableRows, installedRows),
      lock_(folder_) {}

void RosterEditor::RequireGameData(std::string_view advice) const {
    gh::RequireGameData(folder_, advice);
}

PrepareReport RosterEditor::Prepare(const UnpackProgressListener& progress) {
    return PrepareGameData(folder_, progress);
}

void RosterEditor::Load() {
    history_.Clear();
    roster_.LoadAvailable();
    roster_.LoadInstalled();
}

void RosterEditor::Clear() {
    history_.Clear();
    roster_.Clear();
}

// One row is an edit of many rows that holds one.
std::optional<RowToShow> RosterEditor::Install(std::size_t availableRow) {
    return FirstShown(Install(std::vector<std::size_t>{availableRow}));
}

Removal RosterEditor::Uninstall(std::size_t installedRow) {
    BatchEdit batch = Uninstall(std::vector<std::size_t>{installedRow});
    if (batch.error) {
        throw *batch.error;
    }
    Removal removal;
    if (!batch.packages.empty()) {
        removal.package = std::move(batch.packages.front());
    }
    removal.show = FirstShown(batch);
    return removal;
}

std::optional<RowToShow> RosterEditor::MoveUp(std::size_t installedRow) {
    return FirstShown(MoveUp(std::vector<std::size_t>{installedRow}));
}

std::optional<RowToShow> RosterEditor::MoveDown(std::size_t installedRow) {
    return FirstShown(MoveDown(std::vector<std::size_t>{installedRow}));
}

BatchEdit RosterEditor::Install(const std::vector<std::size_t>& availableRows,
                                const BatchProgress& progress) {
    BatchEdit batch;
    const std::vector<std::size_t> rows = BatchRows(availableRows, roster_.Available().size());
    batch.total = rows.size();
    if (rows.empty()) {
        return batch;
    }
    // One go: copying entries is all an install does, and a view takes many rows far quicker
    // at once.
    const std::size_t first = roster_.InstallRows(rows);
    EditStep step;
    step.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        step.push_back({InstalledChange::Kind::Put, first + i, nullptr});
        batch.show.rows.push_back(first + i);
    }
    batch.done = rows.size();
    if (progress) {
        progress(batch.done, batch.total);
    }
    history_.Record(std::move(step));
    return batch;
}

BatchEdit RosterEditor::Uninstall(const std::vector<std::size_t>& installedRows,
                                  const BatchProgress& progress) {
    BatchEdit batch;
    batch.show.side = Side::Available;
    const std::vector<std::size_t> rows = BatchRows(installedRows, roster_.Installed().size());
    batch.total = rows.size();
    EditStep step;
    for (const std::size_t row : rows) {
        // Each removal so far moved the later rows up by one.
        const std::size_t at = row - batch.done;
        try {
            Removal removal = roster_.Uninstall(at);
            step.push_back({InstalledChange::Kind::Taken, at, std::move(removal.removed)});
            if (!removal.package.empty()) {
                batch.packages.push_back(std::move(removal.package));
            }
            if (removal.show) {
                // Appended to the available list: no later removal moves it.
                batch.show.rows.push_back(removal.show->row);
            }
        } catch (const FileError& error) {
            batch.error = error;
            break;
        }
        ++batch.done;
        if (progress) {
            progress(batch.done, batch.total);
        }
    }
    history_.Record(std::move(step));
    return batch;
}

BatchEdit RosterEditor::MoveUp(const std::vector<std::size_t>& installedRows) {
    BatchEdit batch;
    const std::vector<std::size_t> rows = BatchRows(installedRows, roster_.Installed().size());
    batch.total = rows.size();
    if (rows.empty() || rows.front() == 0) {
        return batch;
    }
    EditStep step;
    for (const std::size_t row : rows) {
        if (const auto shown = roster_.MoveUp(row)) {
            step.push_back({InstalledChange::Kind::MovedUp, shown->row, nullptr});
            batch.show.rows.push_back(shown->row);
        }
        ++batch.done;
    }
    history_.Record(std::move(step));
    return batch;
}

BatchEdit RosterEditor::MoveDown(const std::vector<std::size_t>& installedRows) {
    BatchEdit batch;
    const std::vector<std::size_t> rows = BatchRows(installedRows, roster_.Installed().size());
    batch.total = rows.size();
    if (rows.empty() || rows.back() + 1 == roster_.Installed().size()) {
        return batch;
    }
    EditStep step;
    // From the last row, so that each moves past a row that stays.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (const auto shown = roster_.MoveDown(*row)) {
            step.push_back({InstalledChange::Kind::MovedDown, shown->row, nullptr});
            batch.show.rows.insert(batch.show.rows.begin(), shown->row);
        }
        ++batch.done;
    }
    history_.Record(std::move(step));
    return batch;
}

RowsToShow RosterEditor::Undo() {
    if (!history_.CanUndo()) {
        return {};
    }
    EditStep& step = history_.TakeUndo();
    std::vector<const COpponent*> changed;
    for (std::size_t end = step.size(); end > 0;) {
        const std::size_t first = PutsBefore(step, end);
        if (end - first > 1) {
            std::vector<std::unique_ptr<COpponent>> taken =
                roster_.TakeInstalledRange(step[first].row, end - first);
            for (std::size_t i = 0; i < taken.size(); ++i) {
                step[first + i].entry = std::move(taken[i]);
            }
        } else if (const COpponent* entry = Replay(step[first], true)) {
            changed.push_back(entry);
        }
        end = first;
    }
    return InstalledRowsOf(changed);
}

RowsToShow RosterEditor::Redo() {
    if (!history_.CanRedo()) {
        return {};
    }
    EditStep& step = history_.TakeRedo();
    std::vector<const COpponent*> changed;
    for (std::size_t first = 0; first < step.size();) {
        const std::size_t end = PutsFrom(step, first);
        if (end - first > 1) {
            std::vector<std::unique_ptr<COpponent>> entries;
            for (std::size_t i = first; i < end; ++i) {
                changed.push_back(step[i].entry.get());
                entries.push_back(std::move(step[i].entry));
            }
            roster_.PutInstalledRange(step[first].row, std::move(entries));
        } else if (const COpponent* entry = Replay(step[first], false)) {
            changed.push_back(entry);
        }
        first = end;
    }
    return InstalledRowsOf(changed);
}

const COpponent* RosterEditor::Replay(InstalledChange& change, bool takeBack) {
    using Kind = InstalledChange::Kind;
    std::optional<RowToShow> moved;
    switch (change.kind) {
        case Kind::Put:
        case Kind::Taken:
            // Taking back a put takes the entry out again, and the other way round.
            if ((change.kind == Kind::Put) != takeBack) {
                const COpponent* entry = change.entry.get();
                roster_.PutInstalled(change.row, std::move(change.entry));
                return entry;
            }
            change.entry = roster_.TakeInstalled(change.row);
            return nullptr;
        case Kind::MovedUp:
            moved = takeBack ? roster_.MoveDown(change.row) : roster_.MoveUp(change.row + 1);
            break;
        case Kind::MovedDown:
            moved = takeBack ? roster_.MoveUp(change.row) : roster_.MoveDown(change.row - 1);
            break;
    }
    return moved ? roster_.Installed()[moved->row].get() : nullptr;
}

RowsToShow RosterEditor::InstalledRowsOf(const std::vector<const COpponent*>& entries) const {
    // Later changes of a step may have moved the rows of earlier ones: the entries tell.
    RowsToShow shown;
    const std::unordered_set<const COpponent*> wanted(entries.begin(), entries.end());
    const CRoster::List& installed = roster_.Installed();
    for (std::size_t row = 0; row < installed.size() && shown.rows.size() < wanted.size(); ++row) {
        if (wanted.count(installed[row].get()) != 0) {
            shown.rows.push_back(row);
        }
    }
    return shown;
}

SavedRoster RosterEditor::Save(CRoster::WhenChanged whenChanged) {
    return roster_.Save(whenChanged);
}

// Adding cars: the files are written by the add, the available list then learns of the packages
// written, and the preview table of the artwork.
AddReport RosterEditor::AddCars(const std::vector<std::filesystem::path>& files,
                                const AddOptions& options) {
    AddReport report = gh::AddCars(folder_, files, options, [this](const std::string& baseName) {
        return previews_.GetPreviewIndex(baseName);
    });
    for (const AddedFile& file : report.files) {
        if (file.outcome != AddedFile::Outcome::Added) {
            continue;
        }
        if (const std::optional<std::string> base = ArtworkBaseNameOf(file.gamePath)) {
            previews_.ForgetIndex(*base);
        }
    }
    try {
        for (const std::string& package : report.packages) {
            roster_.AddAvailable(package);
        }
    } catch (const FileError& error) {
        if (!report.error) {
            report.error = error;
        }
    }
    return report;
}

// The kept rosters: compared with the installed list, and put in its place as one step that can
// be taken back.
std::vector<KeptRosterSummary> RosterEditor::KeptRosters() const {
    return SummarizeKeptRosters(folder_, &roster_.Installed());
}

RowsToShow RosterEditor::PutKeptRoster(std::string_view id) {
    const std::optional<KeptRoster> roster = RosterHistory(folder_).Find(id);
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
