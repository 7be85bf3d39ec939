#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <QDialog>
#include <QIcon>

#include "ListBoxView.h"
#include "dialogkit/DialogUnits.h"
#include "fileio/GameFolder.h"
#include "previews/CPreviewTable.h"
#include "roster/CRoster.h"

class QListWidget;
class QPlainTextEdit;

namespace gh {

class CCarCan;

// The installer's dialog (template 102): available cars on the left, installed opponents on the
// right. Each button and double-click is one roster operation; showing the dialog prepares the
// game data and loads both lists, hiding it clears them.
class CInstallerDlg : public QDialog {
    Q_OBJECT

  public:
    // Works on the game folder `gameFolder`; the program passes its working directory.
    explicit CInstallerDlg(std::filesystem::path gameFolder, QWidget* parent = nullptr);
    ~CInstallerDlg() override;

    const CRoster& Roster() const { return *m_roster; }
    const CPreviewTable& Previews() const { return m_previews; }
    CCarCan& InstalledCan() const { return *m_pInstalledCan; }
    CCarCan& AvailableCan() const { return *m_pAvailableCan; }
    // The base units the layout was computed with.
    dialogkit::BaseUnits Units() const { return m_units; }

    // The window menu's commands; the About item is the only one of our own.
    void OnSysCommand(int id);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void OnInitDialog();
    void ConnectControls();
    void OnShowWindow(bool show);
    void OnOk();
    void ShowInstalledSelection();
    void ShowAvailableSelection();
    void ShowSelection(const IListView& view, const CRoster::List& list, QPlainTextEdit& box,
                       CCarCan& can);
    // Runs a handler; a file error that escapes it is shown under `headline`.
    bool Run(const QString& headline, const std::function<void()>& handler);

    QIcon m_hIcon;
    GameFolder m_folder;
    CPreviewTable m_previews;
    dialogkit::BaseUnits m_units;
    QListWidget* m_pAvailableList = nullptr;
    QListWidget* m_pInstalledList = nullptr;
    QPlainTextEdit* m_pAvailableText = nullptr;
    QPlainTextEdit* m_pInstalledText = nullptr;
    CCarCan* m_pInstalledCan = nullptr;
    CCarCan* m_pAvailableCan = nullptr;
    std::unique_ptr<ListBoxView> m_pAvailableView;
    std::unique_ptr<ListBoxView> m_pInstalledView;
    std::unique_ptr<CRoster> m_roster;
    // Whether the last showing loaded everything; a roster that was not is never saved.
    bool m_bLoaded = false;
};

}  // namespace gh
