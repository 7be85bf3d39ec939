#pragma once

#include <QWidget>

#include "ui/FormWindow.h"

namespace gh::qt {

// The boxes of one of the dialog's small windows, each owned by that window.
class FormWindowBoxes final : public IFormWindow {
  public:
    explicit FormWindowBoxes(QWidget& window) : window_(window) {}

    void ReportFileError(std::string_view headline, const FileError& error) override;
    std::size_t Ask(const Question& question) override;
    void Tell(std::string_view headline, std::string_view detail) override;
    void RunNamePrompt(NamePromptForm& form) override;

  private:
    QWidget& window_;
};

}  // namespace gh::qt
