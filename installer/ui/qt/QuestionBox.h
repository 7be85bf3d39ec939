#pragma once

#include <cstddef>
#include <string_view>

#include <QString>
#include <QWidget>

#include "ui/DialogHost.h"

namespace gh::qt {

// Puts `question` to the user in a message box with one button per answer; returns the index of
// the answer chosen (the cancel answer when the box is closed).
std::size_t AskQuestion(QWidget* parent, const Question& question);
// Tells `headline` (UTF-8) with `detail` (UTF-8, may be empty) in an information box titled
// `title` over `parent`.
void TellInBox(QWidget* parent, const QString& title, std::string_view headline,
               std::string_view detail);

}  // namespace gh::qt
