#pragma once

#include <windows.h>

#include <vector>

#include "ui/dialogkit/DialogTemplate.h"

namespace gh::dialogkit {

// A dialog template as the dialog manager reads it from memory (DLGTEMPLATE and its items), made
// from our description, for DialogBoxIndirectParamW and CreateDialogIndirectParamW. `iconId`
// names the icon resource of Icon controls.
class TemplateBytes {
  public:
    TemplateBytes(const DialogTemplate& dialog, int iconId);

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    void Word(unsigned value) { words_.push_back(static_cast<WORD>(value)); }
    void DoubleWord(DWORD value);
    void Text(const char* utf8);
    void AlignToDoubleWord();

    // WORDs, as every field of a template is a whole number of them; DWORD aligned by std::vector.
    std::vector<WORD> words_;
};

}  // namespace gh::dialogkit
