/*
 * Shows converted game text as plain text, leaving any markup literal.
 */
#include "ui/qt/DescriptionBox.h"

#include "ui/qt/GameText.h"

namespace gh::qt {

void DescriptionBox::SetText(std::string_view gameText) {
    edit_.setPlainText(SummaryText(gameText));
}

}  // namespace gh::qt
