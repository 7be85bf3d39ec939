#pragma once

#include <QWidget>

#include "ui/NamedRostersForm.h"

namespace gh::qt {

// Runs the named rosters' window (template 104) modally over `form`, a QDialog built from the
// template whose buttons, list and keys report to the form; its boxes stand over it.
void RunNamedRostersWindow(QWidget* parent, NamedRostersForm& form);

}  // namespace gh::qt
