/*
 * Turns what was typed into a name in the game's code page or a refusal; each command clears the
 * last refusal first, so Refusal() speaks only of the latest one.
 */
#include "ui/NamePromptForm.h"

#include <algorithm>

#include "fileio/CodePage.h"
#include "ui/ResourceIds.h"

namespace gh {

namespace {

// Only spaces are cut, so a tab at either end stays for the tests in OnCommand(). Text of nothing
// but spaces comes back empty.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool NamePromptForm::OnCommand(int controlId, std::string_view utf8) {
    refusal_.clear();
    if (controlId == res::kCancelCommand) {
        name_.reset();
        return true;
    }
    if (controlId != res::kOkCommand) {
        return false;
    }
    const std::string_view typed = Trimmed(utf8);
    const std::optional<std::string> name = Utf8ToWindows1252(typed);
    // The five bytes the code page leaves undefined stand for no character of the game's text.
    const bool held =
        name.has_value() && name->find_first_of("\x81\x8D\x8F\x90\x9D") == std::string::npos;
    // The order matters: `held` is false when the conversion gave nothing, so the tests and the
    // assignment after it can read *name.
    if (typed.empty()) {
        refusal_ = "Type a name first.";
    } else if (!held) {
        refusal_ = "\xE2\x80\x9C" + std::string(typed) +
                   "\xE2\x80\x9D holds a character the game's code page (Windows-1252) cannot "
                   "hold: the game could not show it.";
    } else if (std::any_of(name->begin(), name->end(), IsControlByte)) {
        refusal_ = "A name cannot hold a tab, a line break or another control character.";
    } else {
        name_ = *name;
        return true;
    }
    return false;
}

}  // namespace gh
