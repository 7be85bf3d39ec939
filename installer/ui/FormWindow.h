#pragma once

#include <cstddef>
#include <string_view>

#include "fileio/FileError.h"
#include "ui/DialogHost.h"

namespace gh {

class NamePromptForm;

// What the behaviour of a small window (one of the main dialog's own windows) asks of the window
// it runs in. Each box is owned by that window, so it stands over it and the main dialog stays
// disabled beneath both.
class IFormWindow {
  public:
    virtual ~IFormWindow() = default;
    // As IDialogHost's of the same names.
    virtual void ReportFileError(std::string_view headline, const FileError& error) = 0;
    virtual std::size_t Ask(const Question& question) = 0;
    virtual void Tell(std::string_view headline, std::string_view detail) = 0;
    // Runs the name prompt (NamePromptTemplate()) modally over `form` until the form closes it.
    virtual void RunNamePrompt(NamePromptForm& form) = 0;
};

}  // namespace gh
