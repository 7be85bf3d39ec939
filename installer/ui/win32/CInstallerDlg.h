#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "ui/DialogHost.h"
#include "ui/InstallerDialog.h"
#include "ui/win32/CCarCan.h"
#include "ui/win32/DescriptionBox.h"
#include "ui/win32/DialogMessageFilter.h"
#include "ui/win32/FilterBoxes.h"
#include "ui/win32/FindBox.h"
#include "ui/win32/ListBoxView.h"
#include "ui/win32/RedrawPause.h"

namespace gh::win32 {

// The installer's dialog (template 102) on Win32: the template is built in memory from the
// dialog's description and run modally; the controls are handed to the dialog's behaviour and
// each message is forwarded to it, keys before the control with the focus gets them.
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
    void ApplyTabOrder();
    // A key or character on its way to the dialog or one of its controls; true when the
    // dialog's behaviour took it and the control must not see it.
    bool OnInputMessage(const MSG& message);
    void OnShowWindow(bool show);
    void OnDropFiles(HDROP drop);
    bool OnCommand(int id, int code);
    bool OnSysCommand(UINT id);
    // The lists draw once at the end of what the dialog's behaviour does, not once a row.
    RedrawPause PauseListDrawing() const;
    bool OnPaint();
    HICON OnQueryDragIcon() const { return m_hIcon; }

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

    std::filesystem::path m_folder;
    HWND m_hWnd = nullptr;
    // The template's controls in its order, which those without an id are known by.
    std::vector<HWND> m_controls;
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
    std::unique_ptr<ListBoxView> m_pAvailableView;
    std::unique_ptr<ListBoxView> m_pInstalledView;
    std::unique_ptr<DescriptionBox> m_pAvailableText;
    std::unique_ptr<DescriptionBox> m_pInstalledText;
    std::unique_ptr<CCarCan> m_pInstalledCan;
    std::unique_ptr<CCarCan> m_pAvailableCan;
    std::unique_ptr<InstallerDialog> m_dialog;
    std::unique_ptr<FindBox> m_pFindBox;
    std::unique_ptr<FilterBoxes> m_pFilterBoxes;
    std::unique_ptr<DialogMessageFilter> m_pKeyFilter;
    // An Alt chord the dialog took: the Alt key's release must not open the window menu.
    bool m_bAltChordTaken = false;
};

}  // namespace gh::win32
