/*
 * Turns a file error into a sentence and shows it in a modal warning box, under the caller's
 * headline and with the application's name as title.
 */
#include "ui/qt/FileErrorReport.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "ui/FileErrorSentence.h"

namespace gh::qt {

QString FileErrorText(const FileError& error) {
    return QString::fromStdString(FileErrorSentence(error));
}

void ShowFileError(QWidget* parent, const QString& headline, const FileError& error) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), headline,
                    QMessageBox::Ok, parent);
    box.setInformativeText(FileErrorText(error));
    box.exec();
}

}  // namespace gh::qt
