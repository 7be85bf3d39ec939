#pragma once

#include <filesystem>
#include <memory>

#include <QDialog>
#include <QIcon>

#include "DescriptionBox.h"
#include "DialogHost.h"
#include "InstallerDialog.h"
#include "ListBoxView.h"
#include "dialogkit/DialogUnits.h"

class QListWidget;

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

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void OnInitDialog(const std::filesystem::path& gameFolder);
    void ConnectControls();

    void ReportFileError(std::string_view headline, const FileError& error) override;
    std::size_t Ask(const Question& question) override;
    std::unique_ptr<IProgress> ShowProgress(std::string_view title) override;
    void ShowAbout() override;
    void EndDialog(DialogResult result) override;

    QIcon m_hIcon;
    dialogkit::BaseUnits m_units;
    CCarCan* m_pInstalledCan = nullptr;
    CCarCan* m_pAvailableCan = nullptr;
    std::unique_ptr<ListBoxView> m_pAvailableView;
    std::unique_ptr<ListBoxView> m_pInstalledView;
    std::unique_ptr<DescriptionBox> m_pAvailableText;
    std::unique_ptr<DescriptionBox> m_pInstalledText;
    std::unique_ptr<InstallerDialog> m_dialog;
};

}  // namespace gh::qt
