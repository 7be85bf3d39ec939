#include "DescriptionBox.h"

#include "WideText.h"

namespace gh {

void DescriptionBox::SetText(std::string_view gameText) {
    SetWindowTextW(edit_, GameTextToWide(gameText).c_str());
}

}  // namespace gh
