#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/RosterEditor.h"
#include "ui/DialogControls.h"
#include "ui/DialogHost.h"
#include "ui/DialogKeys.h"
#include "ui/DialogTemplates.h"
#include "ui/ListFilter.h"
#include "ui/ListFinder.h"
#include "ui/SelectionEdits.h"

namespace gh {

// The installer's dialog (template 102) without its widgets: which control does what, showing
// (prepare, load) and hiding (clear), Ok and its question when another program changed the roster
// meanwhile, showing a selection, and the report of a file error that escapes a handler. A
// front end builds the controls, hands them over and forwards its events here.
class InstallerDialog {
  public:
    // The time, for how long an edit of many rows has run.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Works on the game folder `gameFolder`; the program passes its working directory.
    InstallerDialog(std::filesystem::path gameFolder, IDialogHost& host, DialogControls controls,
                    Clock clock = std::chrono::steady_clock::now);
    ~InstallerDialog();

    // A control's notification; false when the control does nothing on it.
    bool OnCommand(int controlId, Notification notification);
    // A window menu command; false when it is not ours (the front end does its default).
    bool OnSysCommand(int id);
    // The dialog was shown or hidden by the program (not minimized or restored).
    void OnShowWindow(bool show);
    // The dialog is on screen after a showing: what the showing found (another Gearhoard on this
    // folder, an incomplete load) is told now, so that its box stands over the dialog.
    void OnShown();
    // Shows the selected entry of list `listId` (1000 or 1001): its summary in that side's
    // description box, its picture in that side's preview frame.
    void ShowSelection(int listId);

    // A key pressed while control `focusedId` (a control's id, res::kFindBox, or kNoId) has the
    // focus; true when the dialog acted on it, and the control must not.
    bool OnKey(int focusedId, KeyPress key);
    // A character (windows-1252) typed in list `listId` at `milliseconds`; true when taken.
    bool OnCharacter(int listId, char gameChar, std::uint64_t milliseconds);
    // Files dropped on the dialog: added to the game folder (car packages, and zips of them); the
    // cars added join the available list, and what was not plainly added is told.
    void OnDropFiles(const std::vector<std::filesystem::path>& files);
    // How dropped zips are read; every front end hands in its reader before a drop.
    void OpenZipsWith(ArchiveOpener opener) { m_openZip = std::move(opener); }
    // The find box's text (UTF-8, as the box holds it) changed.
    void OnFindText(std::string_view utf8);
    // The text (UTF-8) of list `listId`'s filter box changed.
    void OnFilterText(int listId, std::string_view utf8);
    // Whether list `listId`'s filter box is shown.
    bool FilterShown(int listId) const;
    // The dialog's own items of the window menu or the context menu, About last.
    std::vector<MenuEntry> MenuEntries() const;
    bool PicturesShown() const { return m_picturesShown; }

    const CRoster& Roster() const { return m_editor.Roster(); }
    const CPreviewTable& Previews() const { return m_editor.Previews(); }
    const GameFolder& Folder() const { return m_editor.Folder(); }

  private:
    // An edit of the rows selected in a list, as one step; a failure is told with how far the
    // edit came.
    enum class BatchKind { Install, Uninstall, MoveUp, MoveDown };
    void RunBatch(BatchKind kind);
    void SelectAll(int listId);
    IListView& ViewOf(int listId);
    void OpenFind(int listId);
    // False when no find box is open.
    bool CloseFind();
    void SetPicturesShown(bool shown);
    ListFilter& FilterOf(int listId);
    // Shows list `listId`'s filter box, or moves the focus into it when it is shown.
    void OpenFilter(int listId);
    // Shows every row of list `listId` again and hides its box; false when it was not shown.
    bool ClearFilter(int listId);
    // Escape with filters shown: clears the filter of the list the focus is on (`focusedId`, the
    // list or its box), or else every filter. False when no filter is shown.
    bool ClearFiltersOnEscape(int focusedId);
    // Lets the user choose a kept roster and puts it in place of the installed list.
    void ChooseEarlierRoster();
    bool AnyEarlierRoster() const;
    // Offers to move the packages that hold the very bytes of a selected available car's
    // package into data\removed, keeping the first of each set.
    void RemoveExactDuplicates();
    bool AnyExactDuplicateSelected() const;
    // Lets the user keep, rename and delete named rosters, and put one in place.
    void ChooseNamedRoster();
    // Puts the roster `put` gives in place of the installed list, shown whole and selected.
    void PutRosterInPlace(std::string_view headline, const std::function<RowsToShow()>& put);
    void OnOk();
    // Prepares the game data and loads both lists; an error is kept for OnShown().
    void Load();
    void ReportLoadError();
    // Runs a handler; a file error that escapes it ends it there and is reported under
    // `headline`. Returns whether the handler ran to its end.
    bool Run(std::string_view headline, const std::function<void()>& handler);

    IDialogHost& m_host;
    DialogControls m_controls;
    // Between the roster and each list's view: the editor, the edits and find see every row.
    ListFilter m_availableFilter;
    ListFilter m_installedFilter;
    bool m_availableFilterShown = false;
    bool m_installedFilterShown = false;
    // Marks the folder while the dialog lives, so a second one on it can tell.
    RosterEditor m_editor;
    SelectionEdits m_edits;
    ListFinder m_finder;
    Clock m_clock;
    bool m_picturesShown = false;
    ArchiveOpener m_openZip;
    struct LoadError {
        std::string headline;
        FileError error;
    };
    std::optional<LoadError> m_loadError;
    // An old choice taken over on showing that could not be written into the game folder.
    std::optional<LoadError> m_keepError;
};

}  // namespace gh
