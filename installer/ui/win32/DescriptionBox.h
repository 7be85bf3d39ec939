#pragma once

#include <windows.h>

#include "ui/DialogControls.h"

namespace gh::win32 {

// A description box (read-only multi-line edit) as the dialog's behaviour writes it.
class DescriptionBox : public ITextBox {
  public:
    explicit DescriptionBox(HWND edit) : edit_(edit) {}

    void SetText(std::string_view gameText) override;

  private:
    HWND edit_;
};

}  // namespace gh::win32
