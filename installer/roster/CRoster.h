#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fileio/FileError.h"
#include "fileio/FileStamp.h"
#include "fileio/GameFolder.h"
#include "roster/COpponent.h"
#include "roster/ListView.h"
#include "roster/PackageTwins.h"
#include "roster/RemovedPackages.h"
#include "roster/RosterCut.h"
#include "roster/RosterEdits.h"
#include "roster/RosterReplacement.h"

namespace gh {

// The two lists the installer edits, the available cars (one per car package) and the installed
// opponents (the roster, in order), and every edit of them. Each edit takes the rows it acts on
// and says which row to select and show; what is selected is the front end's business. Where a
// front end shows the lists, its rows mirror them row for row.
class CRoster {
  public:
    using List = OpponentList;

    // Without a preview lookup every entry gets -1 (no picture). Rows may be null (no view).
    explicit CRoster(const GameFolder& folder, PreviewLookup previewLookup = {},
                     IListRows* availableRows = nullptr, IListRows* installedRows = nullptr);

    // One entry per "*.c2c" file of the game folder (the first entry of each). Throws FileError.
    void LoadAvailable();
    // The entries of "data\opponent.txt". Throws FileError, also when the file ends inside an
    // entry (Cut() then says where); the entries before it stay loaded.
    void LoadInstalled();
    // Appends a copy of available car `row` to the installed list, to be shown there. Nothing
    // when there is no such row.
    std::optional<RowToShow> Install(std::size_t row);
    // Takes installed opponent `row` out. When no available car has its name, its text is first
    // exported as a car package, which then joins the available list, to be shown there. A failed
    // export (FileError) changes nothing. Nothing when there is no such row.
    Removal Uninstall(std::size_t row);
    // Swaps installed opponent `row` with the one above (below); the moved one is to be shown.
    // Nothing at the edge.
    std::optional<RowToShow> MoveUp(std::size_t row);
    std::optional<RowToShow> MoveDown(std::size_t row);
    // Reads the package `name` (a file of the game folder new since the lists were loaded) and puts
    // its car into the available list where a load would have put it, among the packages listed
    // in file name order. Returns its row; none when the package gives no entry. Throws FileError.
    std::optional<std::size_t> AddAvailable(const std::string& name);
    // For each of available `rows`, the other packages that hold its car's name, in file name
    // order; reads nothing. One look at the list for all of them.
    std::vector<std::vector<std::string>> OthersHoldingCarsOf(
        const std::vector<std::size_t>& rows) const;
    // The same, and which of
    // them hold its very bytes. Throws FileError when one cannot be read.
    std::vector<Twin> TwinsOf(std::size_t row) const;
    // The sets of available rows whose packages hold the very same bytes, each in file name
    // order (letting go of exact duplicates keeps the first of each and moves the others), the
    // sets in the order of their first rows: those that one of `rows` is in, or every set. Throws
    // FileError when a package cannot be read.
    std::vector<std::vector<std::size_t>> IdenticalSetsOf(
        const std::vector<std::size_t>& rows) const;
    std::vector<std::vector<std::size_t>> IdenticalSets() const;
    // Moves the packages of available `rows` (ascending) into data\removed (MoveToRemoved), one
    // at a time, and takes their cars out of the available list; stops at the first that cannot
    // be moved. The installed list is not touched.
    PackagesRemoved RemovePackages(const std::vector<std::size_t>& rows);
    // The package file of available car `row`.
    const std::string& PackageOf(std::size_t row) const { return availablePackages_.at(row); }
    // Install() of each of `rows` (each below the available list's size), in one go; returns the
    // installed row of the first.
    std::size_t InstallRows(const std::vector<std::size_t>& rows);
    // Puts `entry` into the installed list at `row` (at most its size): taking back a removal.
    void PutInstalled(std::size_t row, std::unique_ptr<COpponent> entry);
    // Takes installed opponent `row` out as it is, exporting nothing: taking back an install.
    std::unique_ptr<COpponent> TakeInstalled(std::size_t row);
    // The same for the neighbouring rows from `first` on, in one go.
    void PutInstalledRange(std::size_t first, std::vector<std::unique_ptr<COpponent>> entries);
    std::vector<std::unique_ptr<COpponent>> TakeInstalledRange(std::size_t first,
                                                               std::size_t count);
    // Uninstall() of each of `rows` (ascending, each below the installed list's size) in one
    // go, stopping at the first package that cannot be written; `done` is told after each row.
    Removals UninstallRows(const std::vector<std::size_t>& rows,
                           const std::function<void(std::size_t done)>& done = {});
    // Puts `entries` into the installed list at `rows` (ascending, each where it ends up), or
    // takes the entries at `rows` (ascending) out as they are, in one go.
    void PutInstalledRows(const std::vector<std::size_t>& rows,
                          std::vector<std::unique_ptr<COpponent>> entries);
    std::vector<std::unique_ptr<COpponent>> TakeInstalledRows(const std::vector<std::size_t>& rows);
    // Swaps installed rows `upper` and `upper + 1` for each of `uppers` in turn, in one go; for
    // each swap, the entries it left at `upper` and at `upper + 1`.
    std::vector<std::pair<const COpponent*, const COpponent*>> SwapInstalled(
        const std::vector<std::size_t>& uppers);
    // Replaces "data\opponent.txt" with the installed list through ReplaceRoster (which keeps
    // the roster it replaces), or leaves it as it was and throws FileError. Refused
    // (FileCause::Refused) unless the lists were loaded completely, and, unless told to replace
    // it, when the file no longer holds what was loaded (someone else changed it meanwhile).
    using WhenChanged = RosterReplacement::WhenChanged;
    using History = RosterReplacement::History;
    SavedRoster Save(WhenChanged whenChanged = WhenChanged::Refuse,
                     History history = History::Keep);
    // Whether "data\opponent.txt" holds other bytes than were loaded or last saved (or is gone).
    // Throws FileError when it cannot be read.
    bool ChangedOnDisk() const;
    void Clear();

    const List& Available() const { return available_; }
    const List& Installed() const { return installed_; }
    const List& Of(Side side) const { return side == Side::Installed ? installed_ : available_; }
    // The first available car named `car` (game text), byte for byte, letter case included:
    // "Viper" does not stand for "VIPER".
    std::optional<std::size_t> AvailableRowOf(std::string_view car) const;
    // Whether the available list has been loaded (and not cleared since).
    bool AvailableLoaded() const { return availableLoaded_; }
    // True once the installed list has been loaded and no load has failed since the lists were
    // last cleared: only then do the lists hold the whole roster, so only then may it be saved.
    bool IsComplete() const { return installedLoaded_ && !loadFailed_; }
    // Where the roster ends inside an entry, when the last LoadInstalled() stopped there.
    const std::optional<RosterCut>& Cut() const { return cut_; }

  private:
    void Add(std::unique_ptr<COpponent> entry, List& list, IListRows* rows);
    // Appends `entries` to `list`, and their rows to `rows` in one go.
    void AddAll(List& list, List entries, IListRows* rows);
    std::unique_ptr<COpponent> Remove(std::size_t index, List& list, IListRows* rows);
    void RemoveAll(List& list, IListRows* rows);
    std::string ExportPackage(const COpponent& entry);
    // The rows of the packages of `sets`, set for set.
    // The packages of each car (`wanted`, or every car), in file name order, in one look at the
    // list; of the cars of available `rows`.
    std::unordered_map<std::string_view, std::vector<std::string>> PackagesOfCars(
        const std::function<bool(std::string_view car)>& wanted) const;
    std::unordered_map<std::string_view, std::vector<std::string>> PackagesOfCarsOf(
        const std::vector<std::size_t>& rows) const;
    std::vector<std::vector<std::size_t>> RowSets(
        const std::vector<std::vector<std::string>>& sets) const;

    const GameFolder& folder_;
    PreviewLookup previewLookup_;
    IListRows* availableRows_;
    IListRows* installedRows_;
    List available_;
    // The package file of each available car, row for row.
    std::vector<std::string> availablePackages_;
    // Which packages of a car held twice hold the same bytes: compared only when asked, and kept.
    mutable PackageTwins twins_;
    List installed_;
    bool availableLoaded_ = false;
    bool installedLoaded_ = false;
    bool loadFailed_ = false;
    std::optional<RosterCut> cut_;
    // What the roster file held when it was loaded or last saved.
    KnownRoster rosterFile_;
};

}  // namespace gh
