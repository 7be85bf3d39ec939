#pragma once

#include <windows.h>

#include "ui/FormWindow.h"

namespace gh::win32 {

// The boxes of one of the dialog's small windows, each owned by that window: it stays disabled
// while one is up, and the main dialog beneath it stays disabled too.
class FormWindowBoxes final : public IFormWindow {
  public:
    explicit FormWindowBoxes(HWND window) : window_(window) {}

    void ReportFileError(std::string_view headline, const FileError& error) override;
    std::size_t Ask(const Question& question) override;
    void Tell(std::string_view headline, std::string_view detail) override;
    void RunNamePrompt(NamePromptForm& form) override;

  private:
    HWND window_;
};

}  // namespace gh::win32
