#include "session/RosterEditor.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "fileio/FileError.h"
#include "previews/CarImagePaths.h"
#include "roster/RosterFile.h"

namespace gh {
namespace {

using Kind = InstalledChange::Kind;

bool IsMove(Kind kind) {
    return kind == Kind::MovedUp || kind == Kind::MovedDown;
}

// Whether `after` joins `before` in one go into the views: puts into neighbouring rows (an
// install of many cars), takes each at or below the one before (a removal of many rows, each
// row counted after the earlier ones left), or moves.
bool SameRun(const InstalledChange& before, const InstalledChange& after) {
    if (before.kind == Kind::Put && after.kind == Kind::Put) {
        return after.row == before.row + 1;
    }
    if (before.kind == Kind::Taken && after.kind == Kind::Taken) {
        return after.row >= before.row;
    }
    return IsMove(before.kind) && IsMove(after.kind);
}

// Where the run that ends at `end` starts.
std::size_t RunBefore(const EditStep& step, std::size_t end) {
    std::size_t first = end - 1;
    while (first > 0 && SameRun(step[first - 1], step[first])) {
        --first;
    }
    return first;
}

// Where the run that starts at `first` ends (one past it).
std::size_t RunFrom(const EditStep& step, std::size_t first) {
    std::size_t end = first + 1;
    while (end < step.size() && SameRun(step[end - 1], step[end])) {
        ++end;
    }
    return end;
}

// The upper row of the two a move swapped.
std::size_t UpperOf(const InstalledChange& change) {
    return change.kind == Kind::MovedUp ? change.row : change.row - 1;
}

// Narrows an edit of several rows to the answer for one. It is empty when the row was not in the
// list, could not move, or gave nothing to show.
std::optional<RowToShow> FirstShown(const BatchEdit& batch) {
    if (batch.show.rows.empty()) {
        return std::nullopt;
    }
    return RowToShow{batch.show.side, batch.show.rows.front()};
}

}  // namespace

// Members are built in the order the class declares them, so `folder_` and `previews_` have to
// stay declared before `roster_`, which is given both. The callback keeps `this`, so the editor
// has to stay at one address while it lives.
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

// The history goes first: its rows and entries belong to the list about to be replaced, and if a
// load throws, no old step is left to be replayed on what was read.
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
    // The braces make a vector holding this one row; parentheses would make one of `availableRow`
    // zeros.
    return FirstShown(Install(std::vector<std::size_t>{availableRow}));
}

// The call for several rows reports a failure in its result, and here it becomes an exception
// again. A row past the end of the list is no failure: it is dropped beforehand and an empty
// Removal comes back.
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
        step.push_back({Kind::Put, first + i, nullptr});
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
    Removals removals = roster_.UninstallRows(rows, [&](std::size_t done) {
        if (progress) {
            progress(done, batch.total);
        }
    });
    EditStep step;
    step.reserve(removals.rows.size());
    for (std::size_t i = 0; i < removals.rows.size(); ++i) {
        // Each removal before it moved the later rows up by one.
        step.push_back({Kind::Taken, removals.rows[i] - i, std::move(removals.removed[i])});
    }
    batch.done = removals.rows.size();
    batch.packages = std::move(removals.packages);
    // Appended to the available list: no later removal moves them.
    batch.show.rows = std::move(removals.shown);
    batch.error = std::move(removals.error);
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
    std::vector<std::size_t> uppers;
    for (const std::size_t row : rows) {
        uppers.push_back(row - 1);
        step.push_back({Kind::MovedUp, row - 1, nullptr});
        batch.show.rows.push_back(row - 1);
    }
    roster_.SwapInstalled(uppers);
    batch.done = rows.size();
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
    std::vector<std::size_t> uppers;
    // From the last row, so that each moves past a row that stays.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        uppers.push_back(*row);
        step.push_back({Kind::MovedDown, *row + 1, nullptr});
    }
    roster_.SwapInstalled(uppers);
    for (const std::size_t row : rows) {
        batch.show.rows.push_back(row + 1);
    }
    batch.done = rows.size();
    history_.Record(std::move(step));
    return batch;
}

// Passing hidden rows: each swap of the way is a move of the step, so undo and redo take the
// step back and make it again as they do any move.
BatchEdit RosterEditor::MoveUp(const std::vector<std::size_t>& installedRows,
                               const ShownRows& shown) {
    if (!shown) {
        return MoveUp(installedRows);
    }
    BatchEdit batch;
    const std::vector<std::size_t> rows = BatchRows(installedRows, roster_.Installed().size());
    batch.total = rows.size();
    std::vector<const COpponent*> order;
    order.reserve(roster_.Installed().size());
    for (const auto& entry : roster_.Installed()) {
        order.push_back(entry.get());
    }
    EditStep step;
    std::vector<std::size_t> uppers;
    for (const std::size_t row : rows) {
        std::size_t target = row;
        while (target > 0 && !shown(*order[target - 1])) {
            --target;
        }
        if (target == 0) {
            if (row == rows.front()) {
                return batch;
            }
            continue;
        }
        --target;
        for (std::size_t upper = row; upper-- > target;) {
            std::swap(order[upper], order[upper + 1]);
            uppers.push_back(upper);
            step.push_back({Kind::MovedUp, upper, nullptr});
        }
        batch.show.rows.push_back(target);
    }
    roster_.SwapInstalled(uppers);
    batch.done = rows.size();
    history_.Record(std::move(step));
    return batch;
}

BatchEdit RosterEditor::MoveDown(const std::vector<std::size_t>& installedRows,
                                 const ShownRows& shown) {
    if (!shown) {
        return MoveDown(installedRows);
    }
    BatchEdit batch;
    const std::vector<std::size_t> rows = BatchRows(installedRows, roster_.Installed().size());
    batch.total = rows.size();
    const std::size_t count = roster_.Installed().size();
    std::vector<const COpponent*> order;
    order.reserve(count);
    for (const auto& entry : roster_.Installed()) {
        order.push_back(entry.get());
    }
    EditStep step;
    std::vector<std::size_t> uppers;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        std::size_t target = *row + 1;
        while (target < count && !shown(*order[target])) {
            ++target;
        }
        if (target == count) {
            if (row == rows.rbegin()) {
                return batch;
            }
            continue;
        }
        for (std::size_t upper = *row; upper < target; ++upper) {
            std::swap(order[upper], order[upper + 1]);
            uppers.push_back(upper);
            step.push_back({Kind::MovedDown, upper + 1, nullptr});
        }
        batch.show.rows.push_back(target);
    }
    std::reverse(batch.show.rows.begin(), batch.show.rows.end());
    roster_.SwapInstalled(uppers);
    batch.done = rows.size();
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
        const std::size_t first = RunBefore(step, end);
        Replay(step, first, end, true, changed);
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
        const std::size_t end = RunFrom(step, first);
        Replay(step, first, end, false, changed);
        first = end;
    }
    return InstalledRowsOf(changed);
}

void RosterEditor::Replay(EditStep& step, std::size_t first, std::size_t end, bool takeBack,
                          std::vector<const COpponent*>& changed) {
    const InstalledChange& head = step[first];
    if (IsMove(head.kind)) {
        // Taken back from the last move; either way each swap is made again as it was.
        std::vector<std::size_t> uppers;
        for (std::size_t i = first; i < end; ++i) {
            uppers.push_back(UpperOf(step[takeBack ? end - 1 - (i - first) : i]));
        }
        const auto swapped = roster_.SwapInstalled(uppers);
        for (std::size_t i = 0; i < swapped.size(); ++i) {
            const InstalledChange& change = step[takeBack ? end - 1 - i : first + i];
            // The moved entry: where it came from when taken back, where it went when made again.
            const bool atUpper = (change.kind == Kind::MovedUp) != takeBack;
            changed.push_back(atUpper ? swapped[i].first : swapped[i].second);
        }
        return;
    }
    // Taking back a put takes the entries out again, and the other way round.
    const bool put = (head.kind == Kind::Put) != takeBack;
    std::vector<std::size_t> rows;
    rows.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        // A run of takes counts each row after the earlier ones left; the rows they held before.
        rows.push_back(head.kind == Kind::Taken ? step[i].row + (i - first) : step[i].row);
    }
    if (put) {
        std::vector<std::unique_ptr<COpponent>> entries;
        entries.reserve(end - first);
        for (std::size_t i = first; i < end; ++i) {
            changed.push_back(step[i].entry.get());
            entries.push_back(std::move(step[i].entry));
        }
        roster_.PutInstalledRows(rows, std::move(entries));
        return;
    }
    std::vector<std::unique_ptr<COpponent>> taken = roster_.TakeInstalledRows(rows);
    for (std::size_t i = 0; i < taken.size(); ++i) {
        step[first + i].entry = std::move(taken[i]);
    }
}

RowsToShow RosterEditor::InstalledRowsOf(const std::vector<const COpponent*>& entries) const {
    // Later changes of a step may have moved the rows of earlier ones: the entries tell.
    RowsToShow shown;
    // Entries are matched by address alone. The set counts a repeated entry once, so its size is
    // the number of rows to find and the search can stop there.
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
        if (roster_.AvailableLoaded()) {
            for (const std::string& package : report.packages) {
                roster_.AddAvailable(package);
            }
        } else if (!report.packages.empty()) {
            // One look at the cars the folder's packages hold, the new ones among them.
            roster_.LoadAvailable();
        }
        TellCarsHeldTwice(report);
    } catch (const FileError& error) {
        if (!report.error) {
            report.error = error;
        }
    }
    return report;
}

void RosterEditor::TellCarsHeldTwice(AddReport& report) const {
    const CRoster::List& available = roster_.Available();
    std::unordered_map<std::string_view, std::size_t> rows;
    for (std::size_t row = 0; row < available.size(); ++row) {
        rows.emplace(roster_.PackageOf(row), row);
    }
    std::vector<AddedFile*> added;
    std::vector<std::size_t> addedRows;
    for (AddedFile& file : report.files) {
        const auto row =
            file.outcome == AddedFile::Outcome::Added ? rows.find(file.gamePath) : rows.end();
        if (row != rows.end()) {
            added.push_back(&file);
            addedRows.push_back(row->second);
        }
    }
    std::vector<std::vector<std::string>> others = roster_.OthersHoldingCarsOf(addedRows);
    for (std::size_t i = 0; i < added.size(); ++i) {
        added[i]->car = available[addedRows[i]]->m_strCar;
        added[i]->carAlsoIn = std::move(others[i]);
    }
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

std::vector<NamedRosterSummary> RosterEditor::NamedRosters() const {
    return gh::NamedRosters(folder_).List(&roster_.Installed());
}

RowsToShow RosterEditor::PutNamedRoster(std::string_view name) {
    const gh::NamedRosters rosters(folder_);
    // Read whole before the list changes, so a roster that cannot be read changes nothing.
    return PutInstalledList(rosters.Read(rosters.Get(name), [this](const std::string& baseName) {
        return previews_.GetPreviewIndex(baseName);
    }));
}

RowsToShow RosterEditor::PutInstalledList(OpponentList entries) {
    // All out, from the last row, then all in: undone, the puts leave in one go and the takes
    // come back each at the end of the list; made again, the same the other way.
    const std::size_t before = roster_.Installed().size();
    std::vector<std::unique_ptr<COpponent>> taken = roster_.TakeInstalledRange(0, before);
    EditStep step;
    step.reserve(before + entries.size());
    // Each taken from the top, so that the takes are one run like a removal's.
    for (std::unique_ptr<COpponent>& entry : taken) {
        step.push_back({Kind::Taken, 0, std::move(entry)});
    }
    RowsToShow shown;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        step.push_back({Kind::Put, row, nullptr});
        shown.rows.push_back(row);
    }
    roster_.PutInstalledRange(0, std::move(entries));
    history_.Record(std::move(step));
    return shown;
}

}  // namespace gh
