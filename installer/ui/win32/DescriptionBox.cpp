/*
 * Shows game text in a Windows edit control, converted to wide characters.
 */
#include "ui/win32/DescriptionBox.h"

#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

void DescriptionBox::SetText(std::string_view gameText) {
    SetWindowTextW(edit_, GameTextToWide(gameText).c_str());
}

}  // namespace gh::win32
