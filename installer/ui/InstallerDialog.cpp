/*
 * Turns what happens in the installer's main window (buttons, menu, keys, typed text, dropped
 * files, showing and hiding) into edits of one roster and calls to the window's host. The two list
 * filters stand between the roster and the list widgets, so selections are read and set through
 * them, and the finder looks only at what they show. File errors are caught here and told through
 * the host. Those met while the window is being shown are held until OnShown, which tells them
 * after the question about a second window.
 */
#include "ui/InstallerDialog.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

#include "fileio/CodePage.h"
#include "fileio/GamePaths.h"
#include "fileio/WallClock.h"
#include "gamedata/PrepareGameData.h"
#include "roster/RestoreRoster.h"
#include "ui/AddReportText.h"
#include "ui/AppInfo.h"
#include "ui/ChoicesFile.h"
#include "ui/EarlierRostersForm.h"
#include "ui/ExactDuplicatesText.h"
#include "ui/KeepUnderName.h"
#include "ui/NamedRostersForm.h"
#include "ui/ResourceIds.h"

namespace gh {

namespace {

// Several routes can share one action: the Install button and a double-click in the available list
// both install.
enum class Action { Install, Uninstall, MoveUp, MoveDown, ShowSelection, Cancel, Ok };

struct Route {
    int controlId;
    Notification notification;
    Action action;
};

// The main dialog's routing: each control's notification and what it does.
constexpr Route kRoutes[] = {
    {res::kInstallButton, Notification::Clicked, Action::Install},
    {res::kUninstallButton, Notification::Clicked, Action::Uninstall},
    {res::kUpButton, Notification::Clicked, Action::MoveUp},
    {res::kDownButton, Notification::Clicked, Action::MoveDown},
    {res::kInstalledList, Notification::SelectionChanged, Action::ShowSelection},
    {res::kInstalledList, Notification::DoubleClicked, Action::Uninstall},
    {res::kAvailableList, Notification::DoubleClicked, Action::Install},
    {res::kAvailableList, Notification::SelectionChanged, Action::ShowSelection},
    {res::kCancelButton, Notification::Clicked, Action::Cancel},
    {res::kSaveButton, Notification::Clicked, Action::Ok},
};

// The answers of the question when another program changed the roster since it was loaded.
enum ChangedAnswer : std::size_t { kReload, kReplace, kGoBack };

// The answers stand in the order of ChangedAnswer, because OnOk compares the index that Ask
// returns with those values. A new answer needs its place in both.
Question ChangedRosterQuestion() {
    return {std::string("Another program changed ") + kRosterPath + " since Gearhoard loaded it.",
            "Saving your edits now would lose that change. Nothing is written until you choose.",
            {"Discard my edits and reload the roster", "Replace the other change with mine",
             "Go back to the dialog"},
            kGoBack,
            kGoBack};
}

enum SecondDialogAnswer : std::size_t { kOpenAnyway, kClose };

// The answers follow the order of SecondDialogAnswer; OnShown goes on only for the first.
Question SecondDialogQuestion() {
    return {std::string(appinfo::kName) + " is already open on this game folder in another window.",
            "Each window would save over the other's edits of the roster.",
            {"Open it anyway", "Close"},
            kClose,
            kClose};
}

// "the roster will not be saved" as a sentence of its own.
std::string Sentence(std::string text) {
    // Only the ASCII letters a to z are raised, so a text that starts with a UTF-8 sequence keeps
    // its bytes.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    }
    return text + ".";
}

// Rounds to the nearest tenth of a million bytes without floating point: 1,250,000 bytes become 13
// tenths and "1.3", 1,249,999 become 12 tenths and "1.2".
std::string Megabytes(std::uint64_t bytes) {
    const std::uint64_t tenths = (bytes + 50'000) / 100'000;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string UnpackingText(const UnpackProgress& done) {
    return "Unpacking the game's data: " + Megabytes(done.bytes) + " of " +
           Megabytes(done.byteCount) + " MB";
}

// The name under which the dialog keeps whether the pictures are shown.
constexpr std::string_view kShowPicturesChoice = "ShowPictures";

constexpr const char* kPicturesNotKept = "The choice to show the pictures could not be kept.";

// Any id but the installed list's counts as the available side, so the id has to be checked before
// where it may be another control's.
Side SideOf(int listId) {
    return listId == res::kInstalledList ? Side::Installed : Side::Available;
}

int ListIdOf(Side side) {
    return side == Side::Installed ? res::kInstalledList : res::kAvailableList;
}

}  // namespace

// The editor, the batch edits and the finder are built from the two filters, not from the bare
// list controls. Members are initialised in the order the class declares them, whatever the order
// here, so the filters must be declared before the editor, and the editor before the edits and the
// finder.
InstallerDialog::InstallerDialog(std::filesystem::path gameFolder, IDialogHost& host,
                                 DialogControls controls, Clock clock)
    : m_host(host),
      m_controls(controls),
      m_availableFilter(controls.availableList),
      m_installedFilter(controls.installedList),
      m_editor(std::move(gameFolder), &m_availableFilter, &m_installedFilter),
      m_edits(m_editor, m_availableFilter, m_installedFilter),
      m_finder(m_editor.Roster(), m_availableFilter, m_installedFilter),
      m_clock(std::move(clock)) {
    m_availableFilter.Watch(m_editor.Roster().Available());
    m_installedFilter.Watch(m_editor.Roster().Installed());
    // The finder asks the filters themselves what is shown, so a search follows a filter as it
    // changes. The lambda holds this, so the dialog must stay at one address while the finder
    // lives.
    m_finder.LookOnlyAt([this](Side side, const COpponent& entry) {
        return (side == Side::Installed ? m_installedFilter : m_availableFilter).Shows(entry);
    });
}

InstallerDialog::~InstallerDialog() = default;

// True means that the notification has a route, not that its action succeeded: a failed edit has
// been told to the user by then and still counts as handled.
bool InstallerDialog::OnCommand(int controlId, Notification notification) {
    const auto route = std::find_if(std::begin(kRoutes), std::end(kRoutes), [&](const Route& r) {
        return r.controlId == controlId && r.notification == notification;
    });
    if (route == std::end(kRoutes)) {
        return false;
    }
    switch (route->action) {
        case Action::Install:
            RunBatch(BatchKind::Install);
            break;
        case Action::Uninstall:
            RunBatch(BatchKind::Uninstall);
            break;
        case Action::MoveUp:
            RunBatch(BatchKind::MoveUp);
            break;
        case Action::MoveDown:
            RunBatch(BatchKind::MoveDown);
            break;
        case Action::ShowSelection:
            ShowSelection(controlId);
            break;
        case Action::Cancel:
            m_host.EndDialog(DialogResult::Cancel);
            break;
        case Action::Ok:
            OnOk();
            break;
    }
    return true;
}

bool InstallerDialog::OnSysCommand(int id) {
    // Windows uses the low four bits of a system command's id for itself, so they are masked off:
    // 0x0123 is compared as 0x0120. The command ids must therefore differ above those bits and
    // have them zero, or their case is never reached.
    switch (id & 0xFFF0) {
        case res::kAboutCommand:
            m_host.ShowAbout();
            return true;
        case res::kUndoCommand:
            Run("The edit could not be taken back.", [this] { m_edits.Undo(); });
            return true;
        case res::kRedoCommand:
            Run("The edit could not be made again.", [this] { m_edits.Redo(); });
            return true;
        case res::kShowPicturesCommand:
            // The layout changes before the choice is written. If the writing fails, the pictures
            // stay as just chosen and only the keeping of the choice is reported.
            SetPicturesShown(!m_picturesShown);
            Run(kPicturesNotKept, [this] {
                ChoicesFile(m_editor.Folder()).Keep(kShowPicturesChoice, m_picturesShown);
            });
            return true;
        case res::kEarlierRostersCommand:
            ChooseEarlierRoster();
            return true;
        case res::kRemoveDuplicatesCommand:
            RemoveExactDuplicates();
            return true;
        case res::kNamedRostersCommand:
            ChooseNamedRoster();
            return true;
        case res::kFilterAvailableCommand:
        case res::kFilterInstalledCommand: {
            const int listId = (id & 0xFFF0) == res::kFilterInstalledCommand ? res::kInstalledList
                                                                             : res::kAvailableList;
            // The command is a toggle: ClearFilter returns false when no filter was shown, and
            // only then is one opened.
            if (!ClearFilter(listId)) {
                OpenFilter(listId);
            }
            return true;
        }
        default:
            return false;
    }
}

// Hiding empties the dialog and drops errors not yet told; showing it reads the picture choice and
// loads the roster afresh. Errors on the way in are stored, not told, as OnShown does the telling.
void InstallerDialog::OnShowWindow(bool show) {
    if (!show) {
        m_loadError.reset();
        m_keepError.reset();
        CloseFind();
        m_editor.Clear();
        ClearFilter(res::kAvailableList);
        ClearFilter(res::kInstalledList);
        return;
    }
    const ChoicesFile choices(m_editor.Folder());
    // The choices file has the first word, and the old place is asked only when the file holds
    // nothing. An old "true" shows the pictures and is copied into the file below; when neither
    // has a value, the pictures stay hidden and nothing is written.
    std::optional<bool> shown = choices.Read(kShowPicturesChoice);
    bool takeOver = false;
    if (!shown) {
        shown = m_host.OldChoice(kShowPicturesChoice);
        takeOver = shown.has_value();
    }
    SetPicturesShown(shown.value_or(false));
    Load();
    // Taken over once the game's data is there to hold it; without it (no game here) the old
    // place is read again next time.
    if (takeOver && m_editor.Folder().IsDirectory(kDataFolder)) {
        try {
            choices.Keep(kShowPicturesChoice, *shown);
        } catch (const FileError& error) {
            // Held apart from m_loadError, so that a failed load and a failed copy of the choice
            // are both told.
            m_keepError = LoadError{kPicturesNotKept, error};
        }
    }
}

// Built anew on each call, so the enabled and checked marks are those of that moment. Two entries
// look at files to decide whether they are enabled; a file error there leaves the entry enabled,
// so that choosing it can tell the reason.
std::vector<MenuEntry> InstallerDialog::MenuEntries() const {
    // About stays last, after a separator, where the system's dialogs have it.
    return {
        {res::kUndoCommand, "&Undo", "Ctrl+Z", m_editor.CanUndo(), false, false},
        {res::kRedoCommand, "&Redo", "Ctrl+Y", m_editor.CanRedo(), false, false},
        {res::kFilterAvailableCommand, "&Filter available cars", "Ctrl+L", true, true,
         m_availableFilterShown},
        {res::kFilterInstalledCommand, "F&ilter installed cars", "Ctrl+L", true, true,
         m_installedFilterShown},
        {res::kShowPicturesCommand, "Show &pictures", "", true, true, m_picturesShown},
        {res::kRemoveDuplicatesCommand, "Remove exact &duplicates\xE2\x80\xA6", "",
         AnyExactDuplicateSelected(), false, false},
        {res::kEarlierRostersCommand, "&Earlier rosters\xE2\x80\xA6", "", AnyEarlierRoster(), false,
         false},
        {res::kNamedRostersCommand, "&Named rosters\xE2\x80\xA6", "", true, false, false},
        {res::kAboutCommand, AboutMenuText(), "", true, false, false, true},
    };
}

bool InstallerDialog::AnyEarlierRoster() const {
    try {
        return !RosterHistory(m_editor.Folder()).List().empty();
    } catch (const FileError&) {
        // The window tells why they cannot be read.
        return true;
    }
}

namespace {

std::vector<std::size_t> SelectedAvailableRows(const IListView& view) {
    std::vector<std::size_t> rows;
    for (const int row : view.SelectedRows()) {
        rows.push_back(static_cast<std::size_t>(row));
    }
    return rows;
}

}  // namespace

bool InstallerDialog::AnyExactDuplicateSelected() const {
    try {
        // Each car held twice is compared once, then known.
        return !m_editor.IdenticalSetsOf(SelectedAvailableRows(m_availableFilter)).empty();
    } catch (const FileError&) {
        // Chosen, it tells why they cannot be compared.
        return true;
    }
}

// Works on sets of row numbers in the available list, where the first row of a set is the package
// that stays. Nothing moves until the user has seen the names and agreed.
void InstallerDialog::RemoveExactDuplicates() {
    std::vector<std::vector<std::size_t>> sets;
    if (!Run("The packages could not be compared.",
             [&] { sets = m_editor.IdenticalSetsOf(SelectedAvailableRows(m_availableFilter)); })) {
        return;
    }
    if (sets.empty()) {
        m_host.Tell("No other package holds the very bytes of the selected cars.", "");
        return;
    }
    // The names are gathered before anything moves, because the rows stand for other packages
    // afterwards.
    std::vector<std::vector<std::string>> names;
    std::vector<std::size_t> moving;
    std::vector<std::size_t> kept;
    for (const std::vector<std::size_t>& set : sets) {
        std::vector<std::string>& setNames = names.emplace_back();
        for (const std::size_t row : set) {
            setNames.push_back(m_editor.Roster().PackageOf(row));
        }
        kept.push_back(set.front());
        moving.insert(moving.end(), set.begin() + 1, set.end());
    }
    if (m_host.Ask(RemoveDuplicatesQuestion(names)) != kMoveThem) {
        return;
    }
    CloseFind();
    // The rows were gathered set by set and need not ascend: the sets {2, 9} and {4, 5} give 9, 5.
    std::sort(moving.begin(), moving.end());
    const PackagesRemoved removed = m_editor.RemovePackages(moving);
    // The kept packages stay selected, at their rows as they are now.
    std::vector<int> selected;
    for (const std::size_t row : kept) {
        // A kept row slides up by the number of removed rows below its number. With rows 5 and 9
        // removed, row 2 stays 2 and row 7 becomes 6. The search needs removed.rows in ascending
        // order, and it uses the rows really removed, not those asked for, as an error can end the
        // move early.
        const auto before = std::lower_bound(removed.rows.begin(), removed.rows.end(), row);
        selected.push_back(
            static_cast<int>(row - static_cast<std::size_t>(before - removed.rows.begin())));
    }
    std::sort(selected.begin(), selected.end());
    // There is a front to focus: the sets are not empty here, and each gave one kept row.
    m_availableFilter.SelectRows(selected, selected.front());
    m_availableFilter.ShowSelection();
    // An error can come with part of the work done, e.g. "3 of 5 packages were moved". It is told
    // last, when the list already shows the new state.
    if (removed.error) {
        m_host.ReportFileError(std::to_string(removed.rows.size()) + " of " +
                                   std::to_string(moving.size()) +
                                   " packages were moved; the next one could not be.",
                               *removed.error);
    }
}

void InstallerDialog::ChooseEarlierRoster() {
    std::vector<KeptRosterSummary> kept;
    if (!Run("The earlier rosters could not be read.", [&] { kept = m_editor.KeptRosters(); })) {
        return;
    }
    if (kept.empty()) {
        m_host.Tell("No earlier roster is kept yet.",
                    "Each save keeps the roster it replaces in the game's data\\history folder.");
        return;
    }
    // One row for each kept roster in the same order, so the row number the form hands back is
    // also the index into kept.
    std::vector<std::string> rows;
    rows.reserve(kept.size());
    for (const KeptRosterSummary& summary : kept) {
        rows.push_back(EarlierRosterRow(summary));
    }
    EarlierRostersForm form(std::move(rows));
    // Called while the window is still open. The lambda refers to kept, which lives until this
    // method returns and so outlasts the form's run.
    form.KeepAsWith([&](std::size_t row, IFormWindow& window) {
        const KeptRoster& roster = kept[row].roster;
        const std::optional<std::string> name = KeepUnderName(
            window, m_editor.Folder(),
            NamePromptForm("Keep as", "Keep the roster replaced " +
                                          TimeText(roster.replacedAt, TimeZone::Local) +
                                          " under the name:"),
            [&](std::string_view named, NamedRosters::WhenTaken whenTaken) {
                NamedRosters(m_editor.Folder()).SaveFromKept(named, roster, whenTaken);
            });
        if (name) {
            window.Tell("The roster is kept as " + QuotedName(*name) + ".",
                        "Named rosters\xE2\x80\xA6 lists it; a named roster is never rotated out.");
        }
    });
    m_host.RunEarlierRosters(form);
    const std::optional<std::size_t> chosen = form.Chosen();
    if (!chosen) {
        return;
    }
    PutRosterInPlace("The earlier roster could not be put in place.",
                     [&] { return m_editor.PutKeptRoster(kept[*chosen].roster.id); });
}

// The common last step of choosing an earlier or a named roster; put makes the edit and returns
// the rows to select. The find box and the installed list's filter are closed first and stay
// closed if put fails, while the selection is then left alone. The available list keeps its
// filter.
void InstallerDialog::PutRosterInPlace(std::string_view headline,
                                       const std::function<RowsToShow()>& put) {
    CloseFind();
    // The whole roster chosen is shown, as a load shows it.
    ClearFilter(res::kInstalledList);
    Run(headline, [&] {
        const RowsToShow shown = put();
        std::vector<int> selected(shown.rows.begin(), shown.rows.end());
        // The last of the rows gets the focus; with none to show, -1 goes along with an empty
        // selection.
        m_installedFilter.SelectRows(selected, selected.empty() ? -1 : selected.back());
        m_installedFilter.ShowSelection();
    });
}

void InstallerDialog::ChooseNamedRoster() {
    // Building the form reads the rosters and can fail, so it happens inside Run. The optional
    // lets the form outlive that lambda.
    std::optional<NamedRostersForm> form;
    if (!Run("The named rosters could not be read.", [&] { form.emplace(m_editor); })) {
        return;
    }
    m_host.RunNamedRosters(*form);
    if (!form->Chosen()) {
        return;
    }
    PutRosterInPlace("The named roster could not be put in place.",
                     [&] { return m_editor.PutNamedRoster(*form->Chosen()); });
}

// Failure takes two ways. An exception ends here with one message; an error inside the report
// comes with whatever was done before it, so the error is told first and the rest of the report
// after it.
void InstallerDialog::OnDropFiles(const std::vector<std::filesystem::path>& files) {
    if (files.empty()) {
        return;
    }
    AddOptions options;
    options.openArchive = m_openZip;
    // Runs in the middle of AddCars, once for each picture it asks about. The enum's order is that
    // of the answers in the question, and any answer but the first keeps the file.
    options.replaceArtwork = [this](std::string_view gamePath) {
        enum : std::size_t { kReplaceIt, kKeepIt };
        const Question question{
            "Replace the picture file " + Windows1252ToUtf8(gamePath) + "?",
            "The dropped zip holds another picture under that name; the file in the game folder "
            "would be lost.",
            {"Replace", "Keep the file"},
            kKeepIt,
            kKeepIt};
        return m_host.Ask(question) == kReplaceIt;
    };
    AddReport report;
    if (!Run("The files could not be added.", [&] { report = m_editor.AddCars(files, options); })) {
        return;
    }
    if (report.error) {
        m_host.ReportFileError(AddErrorHeadline(report), *report.error);
    }
    if (const std::optional<ToldText> told = AddReportText(report)) {
        m_host.Tell(told->headline, told->detail);
    }
}

void InstallerDialog::SetPicturesShown(bool shown) {
    // The host is called only on a real change, so showing the window again with the same choice
    // does not lay it out anew.
    if (shown != m_picturesShown) {
        m_picturesShown = shown;
        m_host.ShowPictures(shown);
    }
}

// Returns true when the key is used up here. The order of the tests matters for Escape: with both
// a find box and a filter open, the first press closes the find box and the next one the filter,
// before the key table is asked at all.
bool InstallerDialog::OnKey(int focusedId, KeyPress key) {
    KeyFocus focus = KeyFocus::Elsewhere;
    if (focusedId == res::kAvailableList) {
        focus = KeyFocus::AvailableList;
    } else if (focusedId == res::kInstalledList) {
        focus = KeyFocus::InstalledList;
    } else if (focusedId == res::kFindBox) {
        focus = KeyFocus::FindBox;
    } else if (focusedId == res::kAvailableFilterBox || focusedId == res::kInstalledFilterBox) {
        focus = KeyFocus::FilterBox;
    }
    const bool plainEscape = key.key == Key::Escape && !key.shift && !key.ctrl && !key.alt;
    // With the find box open, Escape closes it wherever the focus is: the dialog stays.
    if (plainEscape && m_finder.IsOpen()) {
        return CloseFind();
    }
    // So does a filter: Escape ends the dialog only once no filter is left.
    if (plainEscape && ClearFiltersOnEscape(focusedId)) {
        return true;
    }
    const KeyCommand command = CommandForKey(focus, key);
    switch (command) {
        case KeyCommand::None:
            return false;
        case KeyCommand::Uninstall:
            // Keys take the same way as the buttons, so both get the same progress, filter
            // handling and error texts.
            return OnCommand(res::kUninstallButton, Notification::Clicked);
        case KeyCommand::MoveUp:
            return OnCommand(res::kUpButton, Notification::Clicked);
        case KeyCommand::MoveDown:
            return OnCommand(res::kDownButton, Notification::Clicked);
        case KeyCommand::SelectAll:
            SelectAll(focusedId);
            return true;
        case KeyCommand::OpenFind:
            // The key pressed inside the find box is used up without opening the box again.
            if (focus == KeyFocus::FindBox) {
                return true;
            }
            // With the focus on neither list, the available one is searched.
            OpenFind(focus == KeyFocus::InstalledList ? res::kInstalledList : res::kAvailableList);
            return true;
        case KeyCommand::FindNext:
        case KeyCommand::FindPrevious:
            // Used up even with no find box open, so the key does not reach the focused control.
            if (m_finder.IsOpen()) {
                m_finder.Next(command == KeyCommand::FindPrevious);
            }
            return true;
        case KeyCommand::CloseFind:
            return CloseFind();
        case KeyCommand::OpenFilter:
            if (focus == KeyFocus::FilterBox) {
                OpenFilter(focusedId == res::kInstalledFilterBox ? res::kInstalledList
                                                                 : res::kAvailableList);
            } else if (focus == KeyFocus::FindBox) {
                // From the find box, the filter opens on the list being searched.
                OpenFilter(ListIdOf(m_finder.OpenOn()));
            } else {
                OpenFilter(focus == KeyFocus::InstalledList ? res::kInstalledList
                                                            : res::kAvailableList);
            }
            return true;
        case KeyCommand::LeaveFilter:
            // Only the focus moves: the filter stays on and its box stays shown.
            m_host.FocusControl(focusedId == res::kInstalledFilterBox ? res::kInstalledList
                                                                      : res::kAvailableList);
            return true;
        case KeyCommand::Undo:
            return OnSysCommand(res::kUndoCommand);
        case KeyCommand::Redo:
            return OnSysCommand(res::kRedoCommand);
        case KeyCommand::About:
            return OnSysCommand(res::kAboutCommand);
    }
    return false;
}

// Takes typing on the two lists only. The id is checked here because SideOf would take any other
// control for the available list.
bool InstallerDialog::OnCharacter(int listId, char gameChar, std::uint64_t milliseconds) {
    if (listId != res::kAvailableList && listId != res::kInstalledList) {
        return false;
    }
    m_finder.Type(SideOf(listId), gameChar, milliseconds);
    return true;
}

void InstallerDialog::OnFindText(std::string_view utf8) {
    if (m_finder.IsOpen()) {
        // Text holding a character no car's name can hold matches nothing, as no text does.
        m_finder.SetText(Utf8ToWindows1252(utf8).value_or(std::string()));
    }
}

// Takes its rows from the filter, not from the roster, so Select all follows what the filter lets
// through. An existing focus is kept; without one the first row gets it.
void InstallerDialog::SelectAll(int listId) {
    ListFilter& view = FilterOf(listId);
    const std::vector<std::size_t> shown = view.Rows();
    if (shown.empty()) {
        return;
    }
    const std::vector<int> rows(shown.begin(), shown.end());
    const int focus = view.FocusedRow();
    view.SelectRows(rows, focus >= 0 ? focus : rows.front());
    view.ShowSelection();
}

void InstallerDialog::OpenFind(int listId) {
    if (m_finder.IsOpen()) {
        // Must come before Open, after which OpenOn names the new list and the old list's box
        // could no longer be found.
        m_host.CloseFindBox(ListIdOf(m_finder.OpenOn()));
    }
    m_finder.Open(SideOf(listId));
    m_host.OpenFindBox(listId);
}

// Returns whether there was a find box to close, which OnKey passes on as whether Escape was used.
// The list's id is read before the finder closes.
bool InstallerDialog::CloseFind() {
    if (!m_finder.IsOpen()) {
        return false;
    }
    const int listId = ListIdOf(m_finder.OpenOn());
    m_finder.Close();
    m_host.CloseFindBox(listId);
    return true;
}

// Runs one edit on the selected rows, with a progress window for long installs and removals.
// Failure again takes two ways: an exception is told by Run, while batch.error reports that the
// edit stopped part of the way.
void InstallerDialog::RunBatch(BatchKind kind) {
    static constexpr struct {
        const char* doing;     // for the progress window
        const char* done;      // "3 of 10 cars were ..."
        const char* headline;  // when a single car fails
    } kTexts[] = {
        {"Installing cars", "installed", "The car could not be installed."},
        {"Removing cars", "removed", "The car could not be removed."},
        {"Moving cars", "moved", "The car could not be moved."},
        {"Moving cars", "moved", "The car could not be moved."},
    };
    // The table is read by the number of the kind, so its rows must stand in the order of
    // BatchKind, also after a kind is added.
    const auto& texts = kTexts[static_cast<int>(kind)];
    // Opened once the edit has taken half a second: a quicker one never lets the window (and
    // the events it lets through) slow it down.
    constexpr auto kProgressDelay = std::chrono::milliseconds(500);
    constexpr std::size_t kRowsPerStep = 64;
    const auto start = m_clock();
    std::unique_ptr<IProgress> progress;
    const BatchProgress step = [&](std::size_t done, std::size_t total) {
        // Only every 64th row and the last one get further: of 200 rows, those at 64, 128, 192 and
        // 200. A single car never opens the window.
        if (total < 2 || (done % kRowsPerStep != 0 && done != total)) {
            return;
        }
        if (!progress) {
            if (m_clock() - start < kProgressDelay) {
                return;
            }
            progress = m_host.ShowProgress(appinfo::kName);
        }
        // The host may give no window; the edit then goes on without one, and the next step asks
        // again.
        if (progress) {
            progress->Step(done, total,
                           std::string(texts.doing) + ": " + std::to_string(done) + " of " +
                               std::to_string(total));
        }
    };
    BatchEdit batch;
    const bool ran = Run(texts.headline, [&] {
        switch (kind) {
            case BatchKind::Install:
                batch = m_edits.Install(step);
                break;
            case BatchKind::Uninstall:
                batch = m_edits.Uninstall(step);
                break;
            case BatchKind::MoveUp:
                // Moves get no progress step, so they never open the window. They are given the
                // filter's shown rows, since the neighbour on screen need not be the neighbour in
                // the roster.
                batch = m_edits.MoveUp(m_installedFilter.ShownRows());
                break;
            case BatchKind::MoveDown:
                batch = m_edits.MoveDown(m_installedFilter.ShownRows());
                break;
        }
    });
    // The progress window goes before any box about a batch that stopped, so the two do not stand
    // over each other.
    progress.reset();
    if (ran && batch.error) {
        // A lone car gets the plain headline. A batch tells how far it came, e.g. "3 of 10 cars
        // were installed; the next one could not be."
        const std::string headline =
            batch.total < 2 ? std::string(texts.headline)
                            : std::to_string(batch.done) + " of " + std::to_string(batch.total) +
                                  " cars were " + texts.done + "; the next one could not be.";
        m_host.ReportFileError(headline, *batch.error);
    }
}

IListView& InstallerDialog::ViewOf(int listId) {
    return FilterOf(listId);
}

// As with SideOf, any id but the installed list's gives the available filter.
ListFilter& InstallerDialog::FilterOf(int listId) {
    return listId == res::kInstalledList ? m_installedFilter : m_availableFilter;
}

bool InstallerDialog::FilterShown(int listId) const {
    return listId == res::kInstalledList ? m_installedFilterShown : m_availableFilterShown;
}

// May be called with the filter already shown, as its key does inside the filter box; the host is
// then simply asked again to show the box.
void InstallerDialog::OpenFilter(int listId) {
    (listId == res::kInstalledList ? m_installedFilterShown : m_availableFilterShown) = true;
    // Folded once here, so that each letter typed looks through one copy.
    FilterOf(listId).Prepare();
    m_host.ShowFilterBox(listId, true);
}

// Returns whether a filter was there to clear, on which the menu's toggle and Escape both rely.
// Calling it without one changes nothing.
bool InstallerDialog::ClearFilter(int listId) {
    bool& shown = listId == res::kInstalledList ? m_installedFilterShown : m_availableFilterShown;
    if (!shown) {
        return false;
    }
    // The flag falls before the box is closed, so text that the closing box still sends is dropped
    // by OnFilterText.
    shown = false;
    FilterOf(listId).Release();
    m_host.ShowFilterBox(listId, false);
    return true;
}

// Escape on a list or in its filter box clears that list's filter alone. If it has none, or the
// focus is elsewhere, both are tried.
bool InstallerDialog::ClearFiltersOnEscape(int focusedId) {
    int onList = 0;
    if (focusedId == res::kAvailableList || focusedId == res::kAvailableFilterBox) {
        onList = res::kAvailableList;
    } else if (focusedId == res::kInstalledList || focusedId == res::kInstalledFilterBox) {
        onList = res::kInstalledList;
    }
    if (onList != 0 && ClearFilter(onList)) {
        return true;
    }
    // Two statements on purpose: joined by || in one expression, a cleared available filter would
    // keep the installed one from being cleared.
    const bool available = ClearFilter(res::kAvailableList);
    const bool installed = ClearFilter(res::kInstalledList);
    return available || installed;
}

void InstallerDialog::OnFilterText(int listId, std::string_view utf8) {
    // Text can still come from a box whose filter is already off; it must not filter the list
    // again.
    if (!FilterShown(listId)) {
        return;
    }
    // A character the game's code page cannot hold is in no row: a line break stands for it, as
    // no name or summary line holds one.
    FilterOf(listId).SetText(Utf8ToWindows1252(utf8).value_or(std::string("\n")));
}

void InstallerDialog::OnShown() {
    // The question is put only when the folder is open elsewhere. Any answer but opening anyway
    // ends the dialog, and the held errors stay untold.
    if (m_editor.OpenElsewhere() && m_host.Ask(SecondDialogQuestion()) != kOpenAnyway) {
        m_host.EndDialog(DialogResult::Cancel);
        return;
    }
    ReportLoadError();
    if (m_keepError) {
        // Copied and reset before the box opens, so a call that comes in while it stands there
        // does not tell the error a second time.
        const LoadError told = *m_keepError;
        m_keepError.reset();
        m_host.ReportFileError(told.headline, told.error);
    }
}

// Goes in three steps: is there a game here, unpack its data, load the lists. The first error ends
// it and is stored in m_loadError; the caller decides when ReportLoadError tells it.
void InstallerDialog::Load() {
    m_loadError.reset();
    try {
        m_editor.RequireGameData("start " + std::string(appinfo::kName) +
                                 " from the game's folder");
    } catch (const FileError& error) {
        m_loadError = LoadError{std::string(appinfo::kName) + " found no game here.", error};
        // Nothing is unpacked or loaded in a folder that holds no game.
        return;
    }
    try {
        {
            // Opened when there is an archive to unpack; the front end shows it only when the
            // unpacking takes a while, and it closes before the lists load.
            std::unique_ptr<IProgress> progress;
            m_editor.Prepare([&](const UnpackProgress& done) {
                if (!progress) {
                    progress = m_host.ShowProgress(appinfo::kName);
                }
                if (progress) {
                    progress->Step(done.members, done.memberCount, UnpackingText(done));
                }
            });
        }
        m_editor.Load();
    } catch (const FileError& error) {
        // The headline carries the advice that fits this folder and error, while the error itself
        // is kept for its details.
        m_loadError = LoadError{"The cars could not all be loaded. " +
                                    Sentence(IncompleteLoadAdvice(m_editor.Folder(), error)),
                                error};
    }
}

void InstallerDialog::ReportLoadError() {
    if (m_loadError) {
        const LoadError told = *m_loadError;
        m_loadError.reset();
        m_host.ReportFileError(told.headline, told.error);
    }
}

// Saves in two stages: look whether the file changed since the load and ask if so, then write. The
// dialog ends only after a save that went through; a refusal, an error or going back leaves it
// open with the edits.
void InstallerDialog::OnOk() {
    bool changed = false;
    if (!Run("The roster was not saved.",
             [this, &changed] { changed = m_editor.IsComplete() && m_editor.ChangedOnDisk(); })) {
        return;
    }
    if (changed) {
        switch (m_host.Ask(ChangedRosterQuestion())) {
            case kReload:
                // The edits are given up: filters and lists are emptied before the new load. Its
                // error is told at once, as the window is already up and OnShown does not stand
                // between.
                ClearFilter(res::kAvailableList);
                ClearFilter(res::kInstalledList);
                m_editor.Clear();
                Load();
                ReportLoadError();
                return;
            case kReplace:
                break;
            // Going back, or any other answer, returns with nothing written.
            default:
                return;
        }
    }
    // An incomplete load is refused here, with the roster's own reason.
    std::optional<FileError> afterSaving;
    if (Run("The roster was not saved.", [this, changed, &afterSaving] {
            // Replace is passed only after the user chose it. Otherwise Save is told to refuse a
            // changed roster, which also covers a change made between the check above and the
            // writing.
            afterSaving =
                m_editor
                    .Save(changed ? CRoster::WhenChanged::Replace : CRoster::WhenChanged::Refuse)
                    .afterSaving;
        })) {
        // The roster is already written here, so this error is told but does not keep the dialog
        // open.
        if (afterSaving) {
            m_host.ReportFileError(
                "The roster was saved, but the oldest earlier rosters could not be removed.",
                *afterSaving);
        }
        m_host.EndDialog(DialogResult::Cancel);
    }
}

// Fills the description and the picture of one side from its selected row.
void InstallerDialog::ShowSelection(int listId) {
    const bool installed = listId == res::kInstalledList;
    const IListView& view = installed ? m_installedFilter : m_availableFilter;
    const CRoster::List& list = m_editor.Roster().Of(installed ? Side::Installed : Side::Available);
    const int row = view.SelectedRow();
    // Without a selected row, the last description and picture stay as they are.
    if (row < 0 || static_cast<std::size_t>(row) >= list.size()) {
        return;
    }
    const COpponent& entry = *list[static_cast<std::size_t>(row)];
    if (installed) {
        m_controls.installedText.SetText(entry.m_strSummary);
    } else {
        // Only shown here: the summary itself is the one the installed copies share and save.
        std::string text(entry.m_strSummary);
        // If the comparison fails, nothing has been added yet, and the car's own summary is shown
        // after the error is told.
        Run("The packages of this car could not be compared.", [&] {
            text += AlsoInText(text, m_editor.Roster().TwinsOf(static_cast<std::size_t>(row)));
        });
        m_controls.availableText.SetText(text);
    }
    (installed ? m_controls.installedFrame : m_controls.availableFrame)
        .ShowImage(&m_editor.Previews().Images(), entry.m_nImage);
}

// Runs a step and returns whether it came to its end. Only a FileError is caught and told under
// the headline; other exceptions pass through. What the handler changed before the error stays
// changed, so callers leave on false before using its results.
bool InstallerDialog::Run(std::string_view headline, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const FileError& error) {
        m_host.ReportFileError(headline, error);
        return false;
    }
}

}  // namespace gh
