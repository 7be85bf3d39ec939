#pragma once

#include <QWidget>

#include "ui/EarlierRostersForm.h"

namespace gh::qt {

// Runs the kept rosters' window (template 103) modally over `form`, a QDialog built from the
// template whose buttons and list report to the form.
void RunEarlierRostersWindow(QWidget* parent, EarlierRostersForm& form);

}  // namespace gh::qt
