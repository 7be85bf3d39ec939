#pragma once

#include <QPlainTextEdit>

#include "ui/DialogControls.h"

namespace gh::qt {

// A description box as the dialog's behaviour writes it: the game's text decoded, CR LF shown as
// line breaks.
class DescriptionBox : public ITextBox {
  public:
    explicit DescriptionBox(QPlainTextEdit& edit) : edit_(edit) {}

    void SetText(std::string_view gameText) override;

  private:
    QPlainTextEdit& edit_;
};

}  // namespace gh::qt
