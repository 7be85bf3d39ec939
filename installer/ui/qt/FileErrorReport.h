#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "fileio/FileError.h"

namespace gh {

// The one place where the dialog tells the user that a file operation failed: a message box with
// what the user was doing, and the action, the file and the system's reason.
void ShowFileError(QWidget* parent, const QString& headline, const FileError& error);

// Runs a handler. A file error that escapes it ends it there (what it did before stays done) and
// is shown under `headline`. Returns whether the handler ran to its end.
bool RunReportingFileErrors(QWidget* parent, const QString& headline,
                            const std::function<void()>& handler);

// The text of a file error as the box shows it: a sentence, with the file's name decoded.
QString FileErrorText(const FileError& error);

}  // namespace gh
