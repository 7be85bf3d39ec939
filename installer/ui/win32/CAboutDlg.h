#pragma once

#include <windows.h>

namespace gh::win32 {

// The About box (template 100): the program's name and version and our notice.
class CAboutDlg {
  public:
    explicit CAboutDlg(HWND owner) : owner_(owner) {}

    INT_PTR DoModal();

  private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND owner_;
};

}  // namespace gh::win32
