#include "InstallerDialog.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

#include "ResourceIds.h"
#include "fileio/GamePaths.h"
#include "gamedata/PrepareGameData.h"
#include "roster/RestoreRoster.h"

namespace gh {

namespace {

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

Question ChangedRosterQuestion() {
    return {std::string("Another program changed ") + kRosterPath + " since Gearhoard loaded it.",
            "Saving your edits now would lose that change. Nothing is written until you choose.",
            {"Discard my edits and reload the roster", "Replace the other change with mine",
             "Go back to the dialog"},
            kGoBack,
            kGoBack};
}

enum SecondDialogAnswer : std::size_t { kOpenAnyway, kClose };

Question SecondDialogQuestion() {
    return {"Gearhoard is already open on this game folder in another window.",
            "Each window would save over the other's edits of the roster.",
            {"Open it anyway", "Close"},
            kClose,
            kClose};
}

// "the roster will not be saved" as a sentence of its own.
std::string Sentence(std::string text) {
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    }
    return text + ".";
}

std::string Megabytes(std::uint64_t bytes) {
    const std::uint64_t tenths = (bytes + 50'000) / 100'000;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string UnpackingText(const UnpackProgress& done) {
    return "Unpacking the game's data: " + Megabytes(done.bytes) + " of " +
           Megabytes(done.byteCount) + " MB";
}

}  // namespace

InstallerDialog::InstallerDialog(std::filesystem::path gameFolder, IDialogHost& host,
                                 DialogControls controls)
    : m_host(host),
      m_controls(controls),
      m_editor(std::move(gameFolder), &controls.availableList, &controls.installedList),
      m_edits(m_editor, controls.availableList, controls.installedList) {}

InstallerDialog::~InstallerDialog() = default;

bool InstallerDialog::OnCommand(int controlId, Notification notification) {
    const auto route = std::find_if(std::begin(kRoutes), std::end(kRoutes), [&](const Route& r) {
        return r.controlId == controlId && r.notification == notification;
    });
    if (route == std::end(kRoutes)) {
        return false;
    }
    switch (route->action) {
        case Action::Install:
            Run("The car could not be installed.", [this] { m_edits.Install(); });
            break;
        case Action::Uninstall:
            Run("The car could not be removed.", [this] { m_edits.Uninstall(); });
            break;
        case Action::MoveUp:
            Run("The car could not be moved.", [this] { m_edits.MoveUp(); });
            break;
        case Action::MoveDown:
            Run("The car could not be moved.", [this] { m_edits.MoveDown(); });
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
    if ((id & 0xFFF0) != res::kAboutCommand) {
        return false;
    }
    m_host.ShowAbout();
    return true;
}

void InstallerDialog::OnShowWindow(bool show) {
    if (!show) {
        m_loadError.reset();
        m_editor.Clear();
        return;
    }
    Load();
}

void InstallerDialog::OnShown() {
    if (m_editor.OpenElsewhere() && m_host.Ask(SecondDialogQuestion()) != kOpenAnyway) {
        m_host.EndDialog(DialogResult::Cancel);
        return;
    }
    ReportLoadError();
}

void InstallerDialog::Load() {
    m_loadError.reset();
    try {
        m_editor.RequireGameData("start Gearhoard from the game's folder");
    } catch (const FileError& error) {
        m_loadError = LoadError{"Gearhoard found no game here.", error};
        return;
    }
    try {
        {
            // Opened when there is an archive to unpack; the front end shows it only when the
            // unpacking takes a while, and it closes before the lists load.
            std::unique_ptr<IProgress> progress;
            m_editor.Prepare([&](const UnpackProgress& done) {
                if (!progress) {
                    progress = m_host.ShowProgress("Gearhoard");
                }
                if (progress) {
                    progress->Step(done.members, done.memberCount, UnpackingText(done));
                }
            });
        }
        m_editor.Load();
    } catch (const FileError& error) {
        m_loadError = LoadError{"The cars could not all be loaded. " +
                                    Sentence(IncompleteLoadAdvice(m_editor.Folder())),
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

void InstallerDialog::OnOk() {
    bool changed = false;
    if (!Run("The roster was not saved.",
             [this, &changed] { changed = m_editor.IsComplete() && m_editor.ChangedOnDisk(); })) {
        return;
    }
    if (changed) {
        switch (m_host.Ask(ChangedRosterQuestion())) {
            case kReload:
                m_editor.Clear();
                Load();
                ReportLoadError();
                return;
            case kReplace:
                break;
            default:
                return;
        }
    }
    // An incomplete load is refused here, with the roster's own reason.
    if (Run("The roster was not saved.", [this, changed] {
            m_editor.Save(changed ? CRoster::WhenChanged::Replace : CRoster::WhenChanged::Refuse);
        })) {
        m_host.EndDialog(DialogResult::Cancel);
    }
}

void InstallerDialog::ShowSelection(int listId) {
    const bool installed = listId == res::kInstalledList;
    const IListView& view = installed ? m_controls.installedList : m_controls.availableList;
    const CRoster::List& list = m_editor.Roster().Of(installed ? Side::Installed : Side::Available);
    const int row = view.SelectedRow();
    if (row < 0 || static_cast<std::size_t>(row) >= list.size()) {
        return;
    }
    const COpponent& entry = *list[static_cast<std::size_t>(row)];
    (installed ? m_controls.installedText : m_controls.availableText).SetText(entry.m_strSummary);
    (installed ? m_controls.installedFrame : m_controls.availableFrame)
        .ShowImage(&m_editor.Previews().Images(), entry.m_nImage);
}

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
