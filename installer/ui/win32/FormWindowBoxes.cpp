#include "ui/win32/FormWindowBoxes.h"

#include <string>

#include "ui/AppInfo.h"
#include "ui/FileErrorSentence.h"
#include "ui/win32/NamePromptWindow.h"
#include "ui/win32/QuestionBox.h"
#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

void FormWindowBoxes::ReportFileError(std::string_view headline, const FileError& error) {
    const std::wstring text = Utf8ToWide(std::string(headline) + "\n\n" + FileErrorSentence(error));
    MessageBoxW(window_, text.c_str(), Utf8ToWide(appinfo::kName).c_str(), MB_OK | MB_ICONWARNING);
}

std::size_t FormWindowBoxes::Ask(const Question& question) {
    return AskQuestion(window_, question);
}

void FormWindowBoxes::Tell(std::string_view headline, std::string_view detail) {
    std::string text(headline);
    if (!detail.empty()) {
        text += "\n\n" + std::string(detail);
    }
    MessageBoxW(window_, Utf8ToWide(text).c_str(), Utf8ToWide(appinfo::kName).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

void FormWindowBoxes::RunNamePrompt(NamePromptForm& form) {
    RunNamePromptWindow(window_, form);
}

}  // namespace gh::win32
