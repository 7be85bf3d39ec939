#include "DescriptionBox.h"

#include "GameText.h"

namespace gh {

void DescriptionBox::SetText(std::string_view gameText) {
    edit_.setPlainText(SummaryText(gameText));
}

}  // namespace gh
