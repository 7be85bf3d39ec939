#pragma once
#include "ui/DialogHost.h"

namespace gh {

class NamePromptForm;

// What the behaviour of a small window (one of the main dialog's own windows) asks of the window
// it runs in. Each box is owned by that window, so it stands over it and the main dialog stays
// disabled beneath both.
class IFormWindow : public IWindowBoxes {
  public:
    // Runs the name prompt (NamePromptTemplate()) modally over `form` until the form closes it.
    virtual void RunNamePrompt(NamePromptForm& form) = 0;
};

}  // namespace gh
