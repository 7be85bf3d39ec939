#include "FileErrorReport.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace gh {

QString FileErrorText(const FileError& error) {
    // The file layer gives the message in UTF-8, the game path in it already converted.
    QString text = QString::fromStdString(error.Message());
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    if (!text.endsWith(u'.')) {
        text += u'.';
    }
    return text;
}

void ShowFileError(QWidget* parent, const QString& headline, const FileError& error) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), headline,
                    QMessageBox::Ok, parent);
    box.setInformativeText(FileErrorText(error));
    box.exec();
}

bool RunReportingFileErrors(QWidget* parent, const QString& headline,
                            const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const FileError& error) {
        ShowFileError(parent, headline, error);
        return false;
    }
}

}  // namespace gh
