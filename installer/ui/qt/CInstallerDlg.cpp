/*
 * Joins Qt widgets to an InstallerDialog, which decides what a user's action does. Start-up builds
 * the widgets from the template, wraps them in views, then creates the behaviour and connects the
 * signals. After that, clicks, selections, keys, drops, showing and hiding go to m_dialog, and it
 * acts back through the private IDialogHost overrides, which open boxes, move the focus and change
 * the layout. Template controls are found by id, and later placing reuses the units measured at
 * the first build.
 */
#include "ui/qt/CInstallerDlg.h"

#include <chrono>

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHideEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <QUrl>

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/qt/AppIcon.h"
#include "ui/qt/CAboutDlg.h"
#include "ui/qt/CCarCan.h"
#include "ui/qt/EarlierRostersWindow.h"
#include "ui/qt/FileErrorReport.h"
#include "ui/qt/GameText.h"
#include "ui/qt/KeyTranslation.h"
#include "ui/qt/NamedRostersWindow.h"
#include "ui/qt/ProgressWindow.h"
#include "ui/qt/QuestionBox.h"
#include "ui/qt/dialogkit/DialogBuilder.h"
#include "zip/LibarchiveZip.h"

namespace gh::qt {

namespace {

// The id must belong to a control already built as a T; the assertion checks this in debug builds
// only.
template <class T>
T& Require(const QWidget& dialog, int id) {
    T* control = dialogkit::Control<T>(dialog, id);
    Q_ASSERT(control != nullptr);
    return *control;
}

// The files a drag carries; empty unless every one is a local file.
std::vector<std::filesystem::path> DroppedFiles(const QMimeData* data) {
    std::vector<std::filesystem::path> files;
    if (data == nullptr || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            return {};
        }
        // The name's bytes as the file system holds them.
        const QByteArray local = QFile::encodeName(url.toLocalFile());
        files.emplace_back(std::string(local.constData(), static_cast<std::size_t>(local.size())));
    }
    return files;
}

}  // namespace

CInstallerDlg::CInstallerDlg(std::filesystem::path gameFolder, QWidget* parent) : QDialog(parent) {
    OnInitDialog(gameFolder);
}

// Members are destroyed in reverse order of declaration, so m_dialog goes first, while the views
// and boxes it was given still exist. The child widgets go last, with the base class.
CInstallerDlg::~CInstallerDlg() = default;

void CInstallerDlg::OnInitDialog(const std::filesystem::path& gameFolder) {
    m_hIcon = MainIcon();
    setWindowIcon(m_hIcon);

    // The function picks the widget class for the two picture frames and the two lists; for other
    // controls it returns nullptr and the builder makes its own.
    m_units = dialogkit::BuildDialog(
        InstallerDialogTemplate(), *this,
        [](const dialogkit::ControlTemplate& control, QWidget* parent) -> QWidget* {
            if (control.id == res::kInstalledPreview || control.id == res::kAvailablePreview) {
                return new CCarCan(parent);
            }
            // Over a model of the roster's rows: a row costs no widget item.
            if (control.id == res::kInstalledList || control.id == res::kAvailableList) {
                return new QListView(parent);
            }
            return nullptr;
        });
    m_pInstalledCan = &Require<CCarCan>(*this, res::kInstalledPreview);
    m_pAvailableCan = &Require<CCarCan>(*this, res::kAvailablePreview);
    // The callbacks reach m_dialog through `this` when they run, because it is created only
    // further down; nothing may call them before that.
    m_pAvailableView =
        std::make_unique<ListBoxView>(Require<QListView>(*this, res::kAvailableList),
                                      [this] { m_dialog->ShowSelection(res::kAvailableList); });
    m_pInstalledView =
        std::make_unique<ListBoxView>(Require<QListView>(*this, res::kInstalledList),
                                      [this] { m_dialog->ShowSelection(res::kInstalledList); });
    m_pAvailableText = std::make_unique<DescriptionBox>(
        Require<QPlainTextEdit>(*this, res::kAvailableDescription));
    m_pInstalledText = std::make_unique<DescriptionBox>(
        Require<QPlainTextEdit>(*this, res::kInstalledDescription));
    // Comes after the views, text boxes and frames, since their pointers are dereferenced here.
    m_dialog = std::make_unique<InstallerDialog>(
        gameFolder, static_cast<IDialogHost&>(*this),
        DialogControls{*m_pAvailableView, *m_pInstalledView, *m_pAvailableText, *m_pInstalledText,
                       *m_pAvailableCan, *m_pInstalledCan});
    m_dialog->OpenZipsWith(OpenZipWithLibarchive());

    ConnectControls();
    ApplyTabOrder();
    m_pFilterBoxes = std::make_unique<FilterBoxes>(
        *this, [this](int listId, std::string_view text) { m_dialog->OnFilterText(listId, text); });
    // The filter boxes are not in the template, so the loop in ConnectControls does not reach
    // them.
    WatchKeys(m_pFilterBoxes->BoxOf(res::kAvailableList));
    WatchKeys(m_pFilterBoxes->BoxOf(res::kInstalledList));

    // A drop on either list, or anywhere else on the dialog, adds the files.
    setAcceptDrops(true);
    for (const int id : {res::kAvailableList, res::kInstalledList}) {
        // Qt delivers drags over an item view to its viewport, so the filter sits there and takes
        // them before the list does.
        QWidget* viewport = Require<QListView>(*this, id).viewport();
        viewport->setAcceptDrops(true);
        viewport->installEventFilter(this);
    }
}

// Serves enter, move and drop alike, as Qt derives the first two events from QDropEvent. The
// result is true even for a refused drag, so that eventFilter keeps it from the list.
bool CInstallerDlg::OnDragEvent(QEvent& event) {
    auto& drag = static_cast<QDropEvent&>(event);
    const std::vector<std::filesystem::path> files = DroppedFiles(drag.mimeData());
    if (files.empty()) {
        drag.ignore();
        return true;
    }
    // The action is a copy whatever the source proposed, so the source has no cause to remove its
    // files. accept() keeps this choice, where acceptProposedAction() would replace it.
    drag.setDropAction(Qt::CopyAction);
    drag.accept();
    if (event.type() == QEvent::Drop) {
        m_dialog->OnDropFiles(files);
    }
    return true;
}

void CInstallerDlg::dragEnterEvent(QDragEnterEvent* event) {
    OnDragEvent(*event);
}

void CInstallerDlg::dragMoveEvent(QDragMoveEvent* event) {
    OnDragEvent(*event);
}

void CInstallerDlg::dropEvent(QDropEvent* event) {
    OnDragEvent(*event);
}

void CInstallerDlg::ApplyTabOrder() {
    const std::vector<int>& order = InstallerTabOrder();
    // Links neighbours in pairs: ids a, b, c give a to b, then b to c. Fewer than two ids link
    // nothing.
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(dialogkit::FindControl(*this, order[i - 1]),
                             dialogkit::FindControl(*this, order[i]));
    }
}

void CInstallerDlg::ConnectControls() {
    // Every button and notifying list box reports to the dialog's behaviour, which decides.
    for (const dialogkit::ControlTemplate& control : InstallerDialogTemplate().controls) {
        const int id = control.id;
        // Keys reach the dialog's behaviour from every control, as on Windows.
        if (QWidget* widget = dialogkit::FindControl(*this, id)) {
            WatchKeys(*widget);
        }
        if (control.kind == dialogkit::ControlKind::PushButton) {
            connect(&Require<QPushButton>(*this, id), &QPushButton::clicked, this,
                    [this, id] { m_dialog->OnCommand(id, Notification::Clicked); });
        } else if (control.kind == dialogkit::ControlKind::ListBox &&
                   (control.style & dialogkit::kNotify) != 0) {
            // A notifying list other than the installed one is taken to be the available one. Both
            // views must exist by now.
            ListBoxView& view = id == res::kInstalledList ? *m_pInstalledView : *m_pAvailableView;
            view.OnUserSelection(
                [this, id] { m_dialog->OnCommand(id, Notification::SelectionChanged); });
            connect(&Require<QListView>(*this, id), &QListView::doubleClicked, this,
                    [this, id] { m_dialog->OnCommand(id, Notification::DoubleClicked); });
        }
    }
}

void CInstallerDlg::WatchKeys(QWidget& control) {
    control.installEventFilter(this);
}

// Drags are settled first, and other events that are not key presses pass through. A key press
// goes to OnKey, then, on a list only, to OnCharacter as a typed character; the control sees it
// only if neither takes it.
bool CInstallerDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
        event->type() == QEvent::Drop) {
        return OnDragEvent(*event);
    }
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    auto* control = qobject_cast<QWidget*>(watched);
    int id = control == m_pFindBox ? res::kFindBox : dialogkit::ControlId(*control);
    // Keys are watched before the filter boxes are made, hence the null check. ListOf gives 0 for
    // a control that is no filter box, and the id found above then stands.
    if (const int filtered = m_pFilterBoxes ? m_pFilterBoxes->ListOf(control) : 0) {
        id = FilterBoxPlace(filtered).id;
    }
    if (m_dialog->OnKey(id, ToKeyPress(key))) {
        return true;
    }
    if (id == res::kAvailableList || id == res::kInstalledList) {
        if (const std::optional<char> typed = TypedGameChar(key)) {
            // The steady clock never jumps when the system time is changed, so the time between
            // two typed characters stays true.
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            return m_dialog->OnCharacter(id, *typed, static_cast<std::uint64_t>(now.count()));
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CInstallerDlg::showEvent(QShowEvent* event) {
    // Restoring a minimized window is no new showing: the user's edits stay.
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        m_dialog->OnShowWindow(true);
        // Once the dialog is on screen and placed, so that a message box is centred over it.
        QTimer::singleShot(0, this, [this] {
            // The dialog may have been hidden again before the timer fires. With `this` as
            // context, the call is dropped if the dialog is destroyed first.
            if (isVisible()) {
                m_dialog->OnShown();
            }
        });
    }
}

void CInstallerDlg::hideEvent(QHideEvent* event) {
    // Mirrors showEvent: a hide that comes from the window system, such as minimizing, is not
    // reported.
    if (!event->spontaneous()) {
        m_dialog->OnShowWindow(false);
    }
    QDialog::hideEvent(event);
}

void CInstallerDlg::OnSysCommand(int id) {
    m_dialog->OnSysCommand(id);
}

void CInstallerDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // The menu is built anew at each opening, so enabled and checked states are those of the
    // moment.
    for (const MenuEntry& entry : m_dialog->MenuEntries()) {
        const int command = entry.command;
        QAction* action = menu.addAction(QString::fromUtf8(entry.text), this,
                                         [this, command] { OnSysCommand(command); });
        if (entry.separatorBefore) {
            // The separator goes in front of the action just added.
            menu.insertSeparator(action);
        }
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.checkable);
        action->setChecked(entry.checked);
        // An empty string means no shortcut; the pointer itself must not be null.
        if (*entry.shortcut != '\0') {
            action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut)));
        }
    }
    menu.exec(event->globalPos());
}

void CInstallerDlg::ReportFileError(std::string_view headline, const FileError& error) {
    ShowFileError(this, FromUtf8(headline), error);
}

std::size_t CInstallerDlg::Ask(const Question& question) {
    return AskQuestion(this, question);
}

void CInstallerDlg::Tell(std::string_view headline, std::string_view detail) {
    TellInBox(this, windowTitle(), headline, detail);
}

void CInstallerDlg::RunEarlierRosters(EarlierRostersForm& form) {
    RunEarlierRostersWindow(this, form);
}

void CInstallerDlg::RunNamedRosters(NamedRostersForm& form) {
    RunNamedRostersWindow(this, form);
}

// The caller owns the window, which lasts as long as the returned pointer.
std::unique_ptr<IProgress> CInstallerDlg::ShowProgress(std::string_view title) {
    return std::make_unique<ProgressWindow>(this, FromUtf8(title));
}

void CInstallerDlg::ShowAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CInstallerDlg::EndDialog(DialogResult result) {
    // done() also hides the dialog, so hideEvent reports the hiding to m_dialog before this
    // returns. Any result but Ok counts as rejected.
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void CInstallerDlg::OpenFindBox(int listId) {
    // One box serves both lists. If it is already open, it is moved to the list asked for and
    // emptied.
    if (m_pFindBox == nullptr) {
        m_pFindBox = new QLineEdit(this);
        m_pFindBox->setObjectName(QString::number(res::kFindBox));
        WatchKeys(*m_pFindBox);
        // textEdited fires for the user's changes only, so the clear() below does not reach
        // OnFindText. The view passed on points into a local buffer and is valid only during the
        // call.
        connect(m_pFindBox, &QLineEdit::textEdited, this, [this](const QString& text) {
            const QByteArray utf8 = text.toUtf8();
            m_dialog->OnFindText(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        });
    }
    const dialogkit::ControlTemplate place = FindBoxPlace(listId);
    m_pFindBox->setAccessibleName(QString::fromUtf8(place.accessibleName));
    m_pFindBox->setGeometry(
        dialogkit::ToPixels(QRect(place.x, place.y, place.cx, place.cy), m_units));
    m_pFindBox->clear();
    m_pFindBox->show();
    m_pFindBox->raise();
    m_pFindBox->setFocus(Qt::ShortcutFocusReason);
}

void CInstallerDlg::CloseFindBox(int listId) {
    if (m_pFindBox != nullptr) {
        m_pFindBox->hide();
        // Closing can be the answer to a key pressed in this very box, whose event is then still
        // being handled, so deletion waits for the event loop. Hiding it and dropping the pointer
        // at once make it count as closed already.
        m_pFindBox->deleteLater();
        m_pFindBox = nullptr;
    }
    // The list gets the focus even if no find box was open.
    if (QWidget* list = dialogkit::FindControl(*this, listId)) {
        list->setFocus(Qt::OtherFocusReason);
    }
}

void CInstallerDlg::ShowFilterBox(int listId, bool shown) {
    m_pFilterBoxes->Show(listId, shown, m_units);
}

void CInstallerDlg::FocusControl(int controlId) {
    if (QWidget* control = dialogkit::FindControl(*this, controlId)) {
        control->setFocus(Qt::OtherFocusReason);
    }
}

void CInstallerDlg::ShowPictures(bool shown) {
    dialogkit::ApplyLayout(shown ? InstallerPicturesTemplate() : InstallerDialogTemplate(), *this,
                           m_units);
    // The filter boxes are not template controls, so the new layout leaves them behind until they
    // are placed here.
    m_pFilterBoxes->LayOut(m_units);
}

std::optional<bool> CInstallerDlg::OldChoice(std::string_view name) {
    // Where this dialog kept its choices before: the user's Qt settings.
    const QSettings settings;
    const QString key = FromUtf8(name);
    // Keeps a choice never stored apart from a stored false; toBool() on a missing value would
    // give false for both.
    if (!settings.contains(key)) {
        return std::nullopt;
    }
    return settings.value(key).toBool();
}

}  // namespace gh::qt
