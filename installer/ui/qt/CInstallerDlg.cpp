#include "CInstallerDlg.h"

#include <QContextMenuEvent>
#include <QHideEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>

#include "AppIcon.h"
#include "CAboutDlg.h"
#include "CCarCan.h"
#include "DialogTemplates.h"
#include "FileErrorReport.h"
#include "GameText.h"
#include "ResourceIds.h"
#include "dialogkit/DialogBuilder.h"
#include "gamedata/PrepareGameData.h"

namespace gh {

namespace {

template <class T>
T& Require(const QWidget& dialog, int id) {
    T* control = dialogkit::Control<T>(dialog, id);
    Q_ASSERT(control != nullptr);
    return *control;
}

}  // namespace

CInstallerDlg::CInstallerDlg(std::filesystem::path gameFolder, QWidget* parent)
    : QDialog(parent), m_folder(std::move(gameFolder)), m_previews(m_folder) {
    OnInitDialog();
}

CInstallerDlg::~CInstallerDlg() = default;

void CInstallerDlg::OnInitDialog() {
    m_hIcon = MainIcon();
    setWindowIcon(m_hIcon);

    m_units = dialogkit::BuildDialog(
        InstallerDialogTemplate(), *this,
        [](const dialogkit::ControlTemplate& control, QWidget* parent) -> QWidget* {
            if (control.id == res::kInstalledPreview || control.id == res::kAvailablePreview) {
                return new CCarCan(parent);
            }
            return nullptr;
        });
    m_pAvailableList = &Require<QListWidget>(*this, res::kAvailableList);
    m_pInstalledList = &Require<QListWidget>(*this, res::kInstalledList);
    m_pAvailableText = &Require<QPlainTextEdit>(*this, res::kAvailableDescription);
    m_pInstalledText = &Require<QPlainTextEdit>(*this, res::kInstalledDescription);
    m_pInstalledCan = &Require<CCarCan>(*this, res::kInstalledPreview);
    m_pAvailableCan = &Require<CCarCan>(*this, res::kAvailablePreview);

    m_pAvailableView =
        std::make_unique<ListBoxView>(*m_pAvailableList, [this] { ShowAvailableSelection(); });
    m_pInstalledView =
        std::make_unique<ListBoxView>(*m_pInstalledList, [this] { ShowInstalledSelection(); });
    m_roster = std::make_unique<CRoster>(
        m_folder, *m_pAvailableView, *m_pInstalledView,
        [this](const std::string& baseName) { return m_previews.GetPreviewIndex(baseName); });

    ConnectControls();
}

void CInstallerDlg::ConnectControls() {
    const auto button = [this](int id) { return &Require<QPushButton>(*this, id); };
    const auto install = [this] {
        Run(tr("The car could not be installed."), [this] { m_roster->Install(); });
    };
    const auto uninstall = [this] {
        Run(tr("The car could not be removed."), [this] { m_roster->Uninstall(); });
    };

    connect(button(res::kInstallButton), &QPushButton::clicked, this, install);
    connect(button(res::kUninstallButton), &QPushButton::clicked, this, uninstall);
    connect(button(res::kUpButton), &QPushButton::clicked, this,
            [this] { Run(tr("The car could not be moved."), [this] { m_roster->MoveUp(); }); });
    connect(button(res::kDownButton), &QPushButton::clicked, this,
            [this] { Run(tr("The car could not be moved."), [this] { m_roster->MoveDown(); }); });
    connect(m_pInstalledList, &QListWidget::itemSelectionChanged, this,
            &CInstallerDlg::ShowInstalledSelection);
    connect(m_pInstalledList, &QListWidget::itemDoubleClicked, this, uninstall);
    connect(m_pAvailableList, &QListWidget::itemDoubleClicked, this, install);
    connect(m_pAvailableList, &QListWidget::itemSelectionChanged, this,
            &CInstallerDlg::ShowAvailableSelection);
    connect(button(res::kCancelButton), &QPushButton::clicked, this, &QDialog::reject);
    connect(button(res::kSaveButton), &QPushButton::clicked, this, &CInstallerDlg::OnOk);

    // Where the window menu's About item would be: the dialog's context menu and F1.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { OnSysCommand(res::kAboutCommand); });
}

void CInstallerDlg::showEvent(QShowEvent* event) {
    // Restoring a minimized window is no new showing: the user's edits stay.
    if (!event->spontaneous()) {
        OnShowWindow(true);
    }
    QDialog::showEvent(event);
}

void CInstallerDlg::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        OnShowWindow(false);
    }
    QDialog::hideEvent(event);
}

void CInstallerDlg::OnShowWindow(bool show) {
    if (!show) {
        m_bLoaded = false;
        m_roster->Clear();
        return;
    }
    m_bLoaded = Run(tr("The cars could not all be loaded."), [this] {
        PrepareGameData(m_folder);
        m_roster->LoadAvailable();
        m_roster->LoadInstalled();
    });
}

void CInstallerDlg::OnOk() {
    const bool saved = Run(tr("The roster was not saved."), [this] {
        if (!m_bLoaded || !m_roster->IsComplete()) {
            throw FileError(FileCause::Refused, 0, CRoster::kRosterPath, "save",
                            "the roster was not loaded completely; saving would lose opponents");
        }
        m_roster->Save();
    });
    if (saved) {
        done(QDialog::Rejected);
    }
}

void CInstallerDlg::OnSysCommand(int id) {
    if ((id & 0xFFF0) == res::kAboutCommand) {
        CAboutDlg about(this);
        about.exec();
    }
}

void CInstallerDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QString::fromUtf8(AboutMenuText()), this,
                   [this] { OnSysCommand(res::kAboutCommand); });
    menu.exec(event->globalPos());
}

void CInstallerDlg::ShowInstalledSelection() {
    ShowSelection(*m_pInstalledView, m_roster->Installed(), *m_pInstalledText, *m_pInstalledCan);
}

void CInstallerDlg::ShowAvailableSelection() {
    ShowSelection(*m_pAvailableView, m_roster->Available(), *m_pAvailableText, *m_pAvailableCan);
}

void CInstallerDlg::ShowSelection(const IListView& view, const CRoster::List& list,
                                  QPlainTextEdit& box, CCarCan& can) {
    const int row = view.SelectedRow();
    if (row < 0 || static_cast<std::size_t>(row) >= list.size()) {
        return;
    }
    const COpponent& entry = *list[static_cast<std::size_t>(row)];
    box.setPlainText(SummaryText(entry.m_strSummary));
    can.ShowImage(&m_previews.Images(), entry.m_nImage);
}

bool CInstallerDlg::Run(const QString& headline, const std::function<void()>& handler) {
    return RunReportingFileErrors(this, headline, handler);
}

}  // namespace gh
