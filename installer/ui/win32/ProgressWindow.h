#pragma once

#include <windows.h>

#include <string>

#include "ui/DialogHost.h"

namespace gh::win32 {

// A progress window over the dialog while long work runs on the user-interface thread. It
// appears only once the work has taken half a second, so quick work does not flash it; from
// then on the dialog is disabled, and each step lets the window repaint.
class ProgressWindow : public IProgress {
  public:
    ProgressWindow(HWND owner, const std::string& title);
    ~ProgressWindow() override;
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void Step(std::size_t done, std::size_t total, std::string_view what) override;

  private:
    void Create();

    HWND owner_;
    std::string title_;
    ULONGLONG started_;
    HWND window_ = nullptr;
    HWND bar_ = nullptr;
};

}  // namespace gh::win32
