/*
 * Implements IFormWindow by passing each call to a box function with the stored window as owner,
 * so a form can report, ask or prompt without knowing any window handle.
 */
#include "ui/win32/FormWindowBoxes.h"

#include "ui/win32/NamePromptWindow.h"
#include "ui/win32/QuestionBox.h"

namespace gh::win32 {

void FormWindowBoxes::ReportFileError(std::string_view headline, const FileError& error) {
    ReportFileErrorBox(window_, headline, error);
}

std::size_t FormWindowBoxes::Ask(const Question& question) {
    return AskQuestion(window_, question);
}

void FormWindowBoxes::Tell(std::string_view headline, std::string_view detail) {
    TellBox(window_, headline, detail);
}

void FormWindowBoxes::RunNamePrompt(NamePromptForm& form) {
    RunNamePromptWindow(window_, form);
}

}  // namespace gh::win32
