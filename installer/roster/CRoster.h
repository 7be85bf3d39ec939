#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fileio/FileStamp.h"
#include "fileio/GameFolder.h"
#include "roster/COpponent.h"
#include "roster/ListView.h"
#include "roster/RosterCut.h"

namespace gh {

// The two lists the installer edits, the available cars (one per car package) and the installed
// opponents (the roster, in order), and every edit of them. Each list is mirrored row for row
// by its view; the selection lives in the views.
class CRoster {
  public:
    using List = OpponentList;

    // Without a preview lookup every entry gets -1 (no picture).
    CRoster(const GameFolder& folder, IListView& availableView, IListView& installedView,
            PreviewLookup previewLookup = {});

    // One entry per "*.c2c" file of the game folder (the first entry of each). Throws FileError.
    void LoadAvailable();
    // The entries of "data\opponent.txt". Throws FileError, also when the file ends inside an
    // entry (Cut() then says where); the entries before it stay loaded.
    void LoadInstalled();
    // Appends a copy of the selected available car to the installed list and selects it.
    void Install();
    // Removes the selected installed opponent. When no available car has its name, its text is
    // first exported as a car package, which then joins the available list; returns that package's
    // file name ("" when nothing was written). A failed export changes nothing.
    std::string Uninstall();
    void MoveUp();
    void MoveDown();
    // Replaces "data\opponent.txt" whole, or leaves it as it was and throws FileError. Refused
    // (FileCause::Refused) unless the lists were loaded completely, and, unless told to replace
    // it, when the file no longer holds what was loaded (someone else changed it meanwhile).
    enum class WhenChanged { Refuse, Replace };
    void Save(WhenChanged whenChanged = WhenChanged::Refuse);
    // Whether "data\opponent.txt" holds other bytes than were loaded or last saved (or is gone).
    // Throws FileError when it cannot be read.
    bool ChangedOnDisk() const;
    void Clear();

    const List& Available() const { return available_; }
    const List& Installed() const { return installed_; }
    // True once the installed list has been loaded and no load has failed since the lists were
    // last cleared: only then do the lists hold the whole roster, so only then may it be saved.
    bool IsComplete() const { return installedLoaded_ && !loadFailed_; }
    // Where the roster ends inside an entry, when the last LoadInstalled() stopped there.
    const std::optional<RosterCut>& Cut() const { return cut_; }

  private:
    void Add(std::unique_ptr<COpponent> entry, List& list, IListView& view);
    void Remove(std::size_t index, List& list, IListView& view);
    void RemoveAll(List& list, IListView& view);
    // The selected row of the view when it names an entry of the list, otherwise -1.
    static int Selected(const List& list, const IListView& view);
    void SwapInstalled(std::size_t upper);
    std::string ExportPackage(const COpponent& entry);

    const GameFolder& folder_;
    IListView& availableView_;
    IListView& installedView_;
    PreviewLookup previewLookup_;
    List available_;
    List installed_;
    bool installedLoaded_ = false;
    bool loadFailed_ = false;
    std::optional<RosterCut> cut_;
    // What the roster file held when it was loaded or last saved.
    FileStamp rosterStamp_;
};

}  // namespace gh
