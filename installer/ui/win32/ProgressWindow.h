#pragma once

#include <windows.h>

#include <string>

#include "DialogHost.h"

namespace gh::win32 {

// A progress window over the dialog while long work runs on the user-interface thread: the
// dialog is disabled meanwhile, and each step lets the window repaint.
class ProgressWindow : public IProgress {
  public:
    ProgressWindow(HWND owner, const std::string& title);
    ~ProgressWindow() override;
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void Step(std::size_t done, std::size_t total, std::string_view what) override;

  private:
    HWND owner_;
    HWND window_ = nullptr;
    HWND bar_ = nullptr;
};

}  // namespace gh::win32
