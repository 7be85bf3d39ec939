#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>

#include "CCarCan.h"
#include "DescriptionBox.h"
#include "DialogHost.h"
#include "InstallerDialog.h"
#include "ListBoxView.h"
#include "PreviewImageList.h"

namespace gh::win32 {

// The installer's dialog (template 102) on Win32: the template is built in memory from the
// dialog's description and run modally; the controls are handed to the dialog's behaviour and
// each message is forwarded to it.
class CInstallerDlg : private IDialogHost {
  public:
    // Works on the game folder `gameFolder`; the program passes its working directory.
    explicit CInstallerDlg(std::filesystem::path gameFolder);
    ~CInstallerDlg() override;

    INT_PTR DoModal();

  private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    BOOL OnInitDialog();
    void OnShowWindow(bool show);
    bool OnCommand(int id, int code);
    bool OnSysCommand(UINT id);
    bool OnPaint();
    HICON OnQueryDragIcon() const { return m_hIcon; }

    void ReportFileError(std::string_view headline, const FileError& error) override;
    std::size_t Ask(const Question& question) override;
    std::unique_ptr<IProgress> ShowProgress(std::string_view title) override;
    void ShowAbout() override;
    void EndDialog(DialogResult result) override;

    std::filesystem::path m_folder;
    HWND m_hWnd = nullptr;
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
    PreviewImageList m_images;
    std::unique_ptr<ListBoxView> m_pAvailableView;
    std::unique_ptr<ListBoxView> m_pInstalledView;
    std::unique_ptr<DescriptionBox> m_pAvailableText;
    std::unique_ptr<DescriptionBox> m_pInstalledText;
    std::unique_ptr<CCarCan> m_pInstalledCan;
    std::unique_ptr<CCarCan> m_pAvailableCan;
    std::unique_ptr<InstallerDialog> m_dialog;
};

}  // namespace gh::win32
