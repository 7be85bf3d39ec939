#pragma once

#include <cstddef>

#include <QWidget>

#include "ui/DialogHost.h"

namespace gh::qt {

// Puts `question` to the user in a message box with one button per answer; returns the index of
// the answer chosen (the cancel answer when the box is closed).
std::size_t AskQuestion(QWidget* parent, const Question& question);

}  // namespace gh::qt
