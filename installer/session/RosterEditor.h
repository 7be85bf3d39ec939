#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "adding/AddCars.h"
#include "fileio/FolderLock.h"
#include "fileio/GameFolder.h"
#include "gamedata/PrepareGameData.h"
#include "previews/CPreviewTable.h"
#include "roster/CRoster.h"
#include "roster/KeptRosterSummary.h"
#include "roster/NamedRosters.h"
#include "roster/RosterDifference.h"
#include "roster/RosterHistory.h"
#include "session/BatchEdit.h"
#include "session/EditHistory.h"

namespace gh {

// One editing session over one game folder, the same for every front end: preparing the game
// data, loading both lists, the folder's mark while the session lives, the edits made since the
// lists were loaded (each a step that can be taken back), the check for another program's change
// of the roster, and saving. Edits take the rows they act on and say which row to show.
class RosterEditor {
  public:
    // Marks the folder as open at once. Rows may be null (no view mirrors the lists).
    explicit RosterEditor(std::filesystem::path gameFolder, IListRows* availableRows = nullptr,
                          IListRows* installedRows = nullptr);
    RosterEditor(const RosterEditor&) = delete;
    RosterEditor& operator=(const RosterEditor&) = delete;

    const GameFolder& Folder() const { return folder_; }
    const CRoster& Roster() const { return roster_; }
    const CPreviewTable& Previews() const { return previews_; }
    CPreviewTable& Previews() { return previews_; }
    // Whether another session holds this folder.
    bool OpenElsewhere() const { return lock_.GetState() == FolderLock::State::HeldElsewhere; }

    // Throws FileError naming the folder when it holds no game data; `advice` says where to
    // start instead.
    void RequireGameData(std::string_view advice) const;
    // Unpacks the main archive and backs up the roster, once. Throws FileError.
    PrepareReport Prepare(const UnpackProgressListener& progress = {});
    // The available list, then the installed list; the edits so far are forgotten. Throws
    // FileError, leaving what was read before it.
    void Load();
    // Only the available list, for what leaves the roster alone. Throws FileError.
    void LoadAvailable() { roster_.LoadAvailable(); }
    // Empties both lists and forgets the edits.
    void Clear();

    std::optional<RowToShow> Install(std::size_t availableRow);
    // Throws FileError when the car's package cannot be written; nothing changes then.
    Removal Uninstall(std::size_t installedRow);
    std::optional<RowToShow> MoveUp(std::size_t installedRow);
    std::optional<RowToShow> MoveDown(std::size_t installedRow);

    // The same on several rows at once, as one step: installs in list order, each appended;
    // removes in row order, stopping at the first package that cannot be written; moves the rows
    // one step together, or none of them when the first (last) is at the edge already. Rows the
    // list does not hold are left out.
    BatchEdit Install(const std::vector<std::size_t>& availableRows,
                      const BatchProgress& progress = {});
    BatchEdit Uninstall(const std::vector<std::size_t>& installedRows,
                        const BatchProgress& progress = {});
    BatchEdit MoveUp(const std::vector<std::size_t>& installedRows);
    BatchEdit MoveDown(const std::vector<std::size_t>& installedRows);
    // The same among the rows `shown` holds, as a filtered list shows them (empty: every row):
    // each row goes just above (below) the nearest shown row above (below) it, past the hidden
    // rows between, which keep their order; none of them when the first (last) has no shown row
    // above (below) it.
    using ShownRows = std::function<bool(const COpponent&)>;
    BatchEdit MoveUp(const std::vector<std::size_t>& installedRows, const ShownRows& shown);
    BatchEdit MoveDown(const std::vector<std::size_t>& installedRows, const ShownRows& shown);

    // Adds car packages, and zips of them, to the game folder; the cars added join the available
    // list at their places, leaving its selection, the installed list and the edits as they are.
    AddReport AddCars(const std::vector<std::filesystem::path>& files, const AddOptions& options);

    // Lets go of the packages of available `rows` (ascending): each moved into data\removed, its
    // car out of the available list (CRoster::RemovePackages). Like adding, this moves files and
    // is no step that can be taken back: the installed list and the edits stay as they are.
    PackagesRemoved RemovePackages(const std::vector<std::size_t>& availableRows) {
        return roster_.RemovePackages(availableRows);
    }
    // See CRoster.
    std::vector<std::vector<std::size_t>> IdenticalSetsOf(
        const std::vector<std::size_t>& availableRows) const {
        return roster_.IdenticalSetsOf(availableRows);
    }

    // The kept rosters, newest first, each compared with the installed list as it stands (see
    // SummarizeKeptRosters). Throws FileError when they cannot be listed.
    std::vector<KeptRosterSummary> KeptRosters() const;
    // Puts kept roster `id` in place of the installed list as one step; its rows are to be shown.
    // Throws FileError, changing nothing.
    RowsToShow PutKeptRoster(std::string_view id);
    // The named rosters, in name order, each compared with the installed list as it stands (see
    // NamedRosters::List). Throws FileError when they cannot be listed.
    std::vector<NamedRosterSummary> NamedRosters() const;
    // Puts the roster named `name` (exactly) in place of the installed list as one step; its rows
    // are to be shown. Throws FileError, changing nothing.
    RowsToShow PutNamedRoster(std::string_view name);
    // Puts `entries` in place of the installed list as one step, exporting none of the cars that
    // leave it (a save keeps the roster it replaces); its rows are to be shown.
    RowsToShow PutInstalledList(OpponentList entries);

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // Takes back (makes again) the latest step; nothing when there is none. Names the rows the
    // step put back or moved.
    RowsToShow Undo();
    RowsToShow Redo();

    // See CRoster.
    bool IsComplete() const { return roster_.IsComplete(); }
    bool ChangedOnDisk() const { return roster_.ChangedOnDisk(); }
    // Throws FileError when the roster was not saved; what it kept and what failed once it was
    // saved come back.
    SavedRoster Save(CRoster::WhenChanged whenChanged = CRoster::WhenChanged::Refuse);

  private:
    // Makes the run of changes `first` to `end` of `step` again, or takes it back, in one go
    // into the views; adds the entries it put in or moved to `changed`.
    void Replay(EditStep& step, std::size_t first, std::size_t end, bool takeBack,
                std::vector<const COpponent*>& changed);
    // Fills in, for each package the add put in, the other packages that hold its car.
    void TellCarsHeldTwice(AddReport& report) const;
    // The installed rows that hold `entries`, ascending.
    RowsToShow InstalledRowsOf(const std::vector<const COpponent*>& entries) const;

    GameFolder folder_;
    CPreviewTable previews_;
    CRoster roster_;
    FolderLock lock_;
    EditHistory history_;
};

}  // namespace gh
