/*
 * Builds a question's dialog in memory, sized to its text and answers, and runs it modally; two
 * plain message boxes for errors and news stand beside it. AskQuestion estimates the text's
 * height, lays out the buttons and passes the question's address to QuestionProc. A button's id is
 * kFirstAnswerId plus the answer's index, and QuestionProc subtracts it again to end the dialog
 * with that index.
 */
#include "ui/win32/QuestionBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/AppInfo.h"
#include "ui/FileErrorSentence.h"
#include "ui/win32/dialogkit/TemplateBytes.h"
#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

namespace {

// Well above IDOK (1) and IDCANCEL (2), so that no answer can be taken for either.
constexpr int kFirstAnswerId = 100;
// In dialog units.
constexpr int kWidth = 230;
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kLineHeight = 9;

// Wide enough for the caption: about four dialog units a character, and the button's edges. An
// answer cut short could not be told from another, and one of them may discard the user's edits.
int ButtonWidthFor(const std::string& caption) {
    // A caption of 8 bytes needs 42 units and gets the minimum of 50; one of 20 bytes gets 90.
    return std::max(kButtonWidth, static_cast<int>(caption.size()) * 4 + 10);
}

// Estimates the height of the text by counting bytes. The 50th byte of a line opens the next one
// and counts as its first: 49 bytes give 1 line, 50 give 2 and 99 give 3. A blank line counts as
// well, so "a\n\nb" gives 3.
int Lines(const std::string& text) {
    int lines = 1;
    int column = 0;
    for (char c : text) {
        column = c == '\n' ? 0 : column + 1;
        // About 50 characters fit a line of the box: long lines wrap.
        if (c == '\n' || column == 50) {
            ++lines;
            column = c == '\n' ? 0 : 1;
        }
    }
    return lines;
}

INT_PTR CALLBACK QuestionProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // Kept for the later WM_COMMAND messages. Only the address is stored, which is enough
            // because AskQuestion does not return before the dialog has ended.
            SetWindowLongPtrW(window, DWLP_USER, lParam);
            const auto* question = reinterpret_cast<const Question*>(lParam);
            // Enter gives the default answer, the one that loses nothing, and not the first.
            SetFocus(
                GetDlgItem(window, kFirstAnswerId + static_cast<int>(question->defaultAnswer)));
            return FALSE;  // the focus is set
        }
        case WM_COMMAND: {
            const auto* question =
                reinterpret_cast<const Question*>(GetWindowLongPtrW(window, DWLP_USER));
            const int id = LOWORD(wParam);
            // The dialog manager sends IDCANCEL for Escape and for the close box, though no button
            // here has that id.
            if (id == IDCANCEL) {
                EndDialog(window, static_cast<INT_PTR>(question->cancelAnswer));
            } else if (id == IDOK) {
                // No button has IDOK either: it comes from Enter when the dialog manager knows of
                // no default button.
                EndDialog(window, static_cast<INT_PTR>(question->defaultAnswer));
            } else if (id >= kFirstAnswerId) {
                EndDialog(window, id - kFirstAnswerId);
            } else {
                return FALSE;
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

std::size_t AskQuestion(HWND owner, const Question& question) {
    using namespace dialogkit;
    const std::string text =
        question.detail.empty() ? question.headline : question.headline + "\n\n" + question.detail;
    const int textHeight = Lines(text) * kLineHeight;
    const int buttonsTop = kMargin + textHeight + kMargin;
    const int count = static_cast<int>(question.answers.size());
    int buttonWidth = kButtonWidth;
    for (const std::string& answer : question.answers) {
        // All buttons take the width of the widest.
        buttonWidth = std::max(buttonWidth, ButtonWidthFor(answer));
    }
    // In a row at the right when they fit side by side, else one under another, the box wide.
    const int room = kWidth - 2 * kMargin;
    // The last button has no gap after it. The room is 216 units: four buttons of 50 need 212 and
    // stay in a row, three of 90 need 278 and are stacked.
    const bool inRow = count * (buttonWidth + kButtonGap) - kButtonGap <= room;
    if (!inRow) {
        buttonWidth = room;
    }
    const int rows = inRow ? 1 : count;
    // The height counts one gap fewer than there are rows. One line of text over one row of
    // buttons gives 23 + 18 - 4 + 7 = 44 units.
    DialogTemplate box{0,
                       appinfo::kName,
                       kWidth,
                       buttonsTop + rows * (kButtonHeight + kButtonGap) - kButtonGap + kMargin,
                       "Tahoma",
                       8,
                       kCaption | kSysMenu | kModalFrame,
                       {}};
    // The template holds pointers into `text` and the answers, so both must stay unchanged until
    // TemplateBytes has copied them.
    box.controls.push_back({kNoId, ControlKind::StaticText, text.c_str(), kMargin, kMargin,
                            kWidth - 2 * kMargin, textHeight, kNoPrefix});
    for (int i = 0; i < count; ++i) {
        const bool isDefault = static_cast<std::size_t>(i) == question.defaultAnswer;
        // Counted back from the right margin: with three buttons of 50 the last starts at 230 - 7
        // - 54 + 4 = 173 and ends at 223.
        const int left =
            inRow ? kWidth - kMargin - (count - i) * (buttonWidth + kButtonGap) + kButtonGap
                  : kMargin;
        const int top = inRow ? buttonsTop : buttonsTop + i * (kButtonHeight + kButtonGap);
        // Only the first button opens a group, so the arrow keys move among all the answers.
        box.controls.push_back({kFirstAnswerId + i, ControlKind::PushButton,
                                question.answers[static_cast<std::size_t>(i)].c_str(), left, top,
                                buttonWidth, kButtonHeight,
                                kTabStop | (isDefault ? kDefault : 0u) | (i == 0 ? kGroup : 0u)});
    }
    const TemplateBytes bytes(box, 0);
    const INT_PTR answer =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), bytes.Get(), owner, QuestionProc,
                                reinterpret_cast<LPARAM>(&question));
    // DialogBoxIndirectParamW gives -1 when the dialog cannot be made; that counts as cancelling.
    if (answer < 0 || answer >= count) {
        return question.cancelAnswer;
    }
    return static_cast<std::size_t>(answer);
}

void ReportFileErrorBox(HWND owner, std::string_view headline, const FileError& error) {
    const std::wstring text = Utf8ToWide(std::string(headline) + "\n\n" + FileErrorSentence(error));
    MessageBoxW(owner, text.c_str(), Utf8ToWide(appinfo::kName).c_str(), MB_OK | MB_ICONWARNING);
}

void TellBox(HWND owner, std::string_view headline, std::string_view detail) {
    std::string text(headline);
    // Without a detail the headline stands alone, with no blank line after it.
    if (!detail.empty()) {
        text += "\n\n" + std::string(detail);
    }
    MessageBoxW(owner, Utf8ToWide(text).c_str(), Utf8ToWide(appinfo::kName).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

}  // namespace gh::win32
