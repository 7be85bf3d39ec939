#pragma once

#include <QWidget>

#include "ui/NamePromptForm.h"

namespace gh::qt {

// Runs the name prompt (template 105) modally over `form`: a QDialog built from the template,
// its caption and label from the form; a name the form refuses is told in a box over it.
void RunNamePromptWindow(QWidget* parent, NamePromptForm& form);

}  // namespace gh::qt
