#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <QDialog>
#include <QIcon>

#include "ui/DialogHost.h"
#include "ui/InstallerDialog.h"
#include "ui/qt/DescriptionBox.h"
#include "ui/qt/FilterBoxes.h"
#include "ui/qt/ListBoxView.h"
#include "ui/qt/dialogkit/DialogUnits.h"

class QLineEdit;

namespace gh::qt {

class CCarCan;

// The installer's dialog (template 102) on Qt: builds the controls from the template, hands them
// to the dialog's behaviour and forwards the widgets' signals, show and hide to it.
class CInstallerDlg : public QDialog, private IDialogHost {
    Q_OBJECT

  public:
    // Works on the game folder `gameFolder`; the program passes its working directory.
    explicit CInstallerDlg(std::filesystem::path gameFolder, QWidget* parent = nullptr);
    ~CInstallerDlg() override;

    const CRoster& Roster() const { return m_dialog->Roster(); }
    const CPreviewTable& Previews() const { return m_dialog->Previews(); }
    CCarCan& InstalledCan() const { return *m_pInstalledCan; }
    CCarCan& AvailableCan() const { return *m_pAvailableCan; }
    // The base units the layout was computed with.
    dialogkit::BaseUnits Units() const { return m_units; }

    // The window menu's commands; the About item is the only one of our own.
    void OnSysCommand(int id);

    // The find box while one is open, else nullptr.
    QLineEdit* FindBox() const { return m_pFindBox; }
    // List `listId`'s filter box, shown or not.
    QLineEdit& FilterBox(int listId) const { return m_pFilterBoxes->BoxOf(listId); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void OnInitDialog(const std::filesystem::path& gameFolder);
    void ConnectControls();
    // Keys reach the dialog's behaviour before the control with the focus.
    void WatchKeys(QWidget& control);
    void ApplyTabOrder();
    // Files dragged over the dialog or a list are taken when every one is a local file.
    bool OnDragEvent(QEvent& event);

    void ReportFileError(std::string_view headline, const FileError& error) override;
    std::size_t Ask(const Question& question) override;
    void Tell(std::string_view headline, std::string_view detail) override;
    void RunEarlierRosters(EarlierRostersForm& form) override;
    void RunNamedRosters(NamedRostersForm& form) override;
    std::unique_ptr<IProgress> ShowProgress(std::string_view title) override;
    void ShowAbout() override;
    void EndDialog(DialogResult result) override;
    void OpenFindBox(int listId) override;
    void CloseFindBox(int listId) override;
    void ShowFilterBox(int listId, bool shown) override;
    void FocusControl(int controlId) override;
    void ShowPictures(bool shown) override;
    std::optional<bool> OldChoice(std::string_view name) override;

    QIcon m_hIcon;
    dialogkit::BaseUnits m_units;
    CCarCan* m_pInstalledCan = nullptr;
    CCarCan* m_pAvailableCan = nullptr;
    std::unique_ptr<ListBoxView> m_pAvailableView;
    std::unique_ptr<ListBoxView> m_pInstalledView;
    std::unique_ptr<DescriptionBox> m_pAvailableText;
    std::unique_ptr<DescriptionBox> m_pInstalledText;
    QLineEdit* m_pFindBox = nullptr;
    std::unique_ptr<FilterBoxes> m_pFilterBoxes;
    std::unique_ptr<InstallerDialog> m_dialog;
};

}  // namespace gh::qt
