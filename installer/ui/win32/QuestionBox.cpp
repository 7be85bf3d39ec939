#include "QuestionBox.h"

#include <string>
#include <vector>

#include "dialogkit/TemplateBytes.h"

namespace gh {

namespace {

constexpr int kFirstAnswerId = 100;
// In dialog units.
constexpr int kWidth = 230;
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kLineHeight = 9;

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
        case WM_INITDIALOG:
            SetWindowLongPtrW(window, DWLP_USER, lParam);
            return TRUE;
        case WM_COMMAND: {
            const auto* question =
                reinterpret_cast<const Question*>(GetWindowLongPtrW(window, DWLP_USER));
            const int id = LOWORD(wParam);
            if (id == IDCANCEL) {
                EndDialog(window, static_cast<INT_PTR>(question->cancelAnswer));
            } else if (id == IDOK) {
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
    DialogTemplate box{0,
                       "Gearhoard",
                       kWidth,
                       buttonsTop + kButtonHeight + kMargin,
                       "Tahoma",
                       8,
                       kCaption | kSysMenu | kModalFrame,
                       {}};
    box.controls.push_back({kNoId, ControlKind::StaticText, text.c_str(), kMargin, kMargin,
                            kWidth - 2 * kMargin, textHeight, kNoPrefix});
    const int count = static_cast<int>(question.answers.size());
    int left = kWidth - kMargin - count * (kButtonWidth + 4) + 4;
    for (int i = 0; i < count; ++i) {
        const bool isDefault = static_cast<std::size_t>(i) == question.defaultAnswer;
        box.controls.push_back({kFirstAnswerId + i, ControlKind::PushButton,
                                question.answers[static_cast<std::size_t>(i)].c_str(), left,
                                buttonsTop, kButtonWidth, kButtonHeight,
                                kTabStop | (isDefault ? kDefault : 0u) | (i == 0 ? kGroup : 0u)});
        left += kButtonWidth + 4;
    }
    const TemplateBytes bytes(box, 0);
    const INT_PTR answer =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), bytes.Get(), owner, QuestionProc,
                                reinterpret_cast<LPARAM>(&question));
    if (answer < 0 || answer >= count) {
        return question.cancelAnswer;
    }
    return static_cast<std::size_t>(answer);
}

}  // namespace gh
