#pragma once

#include <QString>
#include <QWidget>

#include "fileio/FileError.h"

namespace gh::qt {

// The one place where the dialog tells the user that a file operation failed: a message box with
// what the user was doing, and the action, the file and the system's reason.
void ShowFileError(QWidget* parent, const QString& headline, const FileError& error);

// The text of a file error as the box shows it: a sentence, with the file's name decoded.
QString FileErrorText(const FileError& error);

}  // namespace gh::qt
