#pragma once

#include <windows.h>

namespace gh::win32 {

// While it lives, every dialog the thread opens follows its screen's dots per inch when they
// change (WM_DPICHANGED: the window moved to a denser or sparser screen, or the user changed the
// scale): the dialog takes the system's suggested rectangle, and its controls and their font grow
// or shrink in proportion. Where the dialog manager does this itself (a per-monitor v2 program
// from Windows 10 1703 on), it is left to it.
class DialogDpiScaling {
  public:
    DialogDpiScaling();
    ~DialogDpiScaling();
    DialogDpiScaling(const DialogDpiScaling&) = delete;
    DialogDpiScaling& operator=(const DialogDpiScaling&) = delete;

  private:
    HHOOK hook_ = nullptr;
};

// The dots per inch `dialog` is laid out for now: those of the screen it was last told it is on.
int DialogDpi(HWND dialog);

// MapDialogRect for a dialog laid out again since it was made: its dialog units in the pixels its
// controls stand in now.
void MapDialogUnits(HWND dialog, RECT& rect);

}  // namespace gh::win32
