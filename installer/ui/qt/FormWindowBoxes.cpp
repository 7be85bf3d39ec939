/*
 * Carries a form's requests for error reports, questions, notices and name prompts to the matching
 * Qt boxes, with the form's own window as parent of each, so that they open over it.
 */
#include "ui/qt/FormWindowBoxes.h"

#include <QCoreApplication>

#include "ui/qt/FileErrorReport.h"
#include "ui/qt/GameText.h"
#include "ui/qt/NamePromptWindow.h"
#include "ui/qt/QuestionBox.h"

namespace gh::qt {

void FormWindowBoxes::ReportFileError(std::string_view headline, const FileError& error) {
    ShowFileError(&window_, FromUtf8(headline), error);
}

std::size_t FormWindowBoxes::Ask(const Question& question) {
    return AskQuestion(&window_, question);
}

void FormWindowBoxes::Tell(std::string_view headline, std::string_view detail) {
    TellInBox(&window_, QCoreApplication::applicationName(), headline, detail);
}

void FormWindowBoxes::RunNamePrompt(NamePromptForm& form) {
    RunNamePromptWindow(&window_, form);
}

}  // namespace gh::qt
