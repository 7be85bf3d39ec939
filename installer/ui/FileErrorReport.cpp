#include "FileErrorReport.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringDecoder>

#include "GameText.h"

namespace gh {

QString FileErrorText(const FileError& error) {
    // The reason comes from the system in UTF-8; a game path in the message may hold bytes of
    // the game's code page, and then the message is no UTF-8.
    const QByteArray bytes(error.Message().data(), static_cast<qsizetype>(error.Message().size()));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text = FromGameText(error.Message());
    }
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
