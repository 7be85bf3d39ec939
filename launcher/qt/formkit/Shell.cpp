#include "Shell.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace formkit {

namespace {

QString NativePath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

}  // namespace

bool StartProgram(const launcher::ProgramStart& start) {
    const QString path = NativePath(start.program);
    QStringList arguments = QProcess::splitCommand(
        QString::fromLatin1(start.parameters.data(), qsizetype(start.parameters.size())));
    QString program = path;
    if (start.windowsProgram) {
        program = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (program.isEmpty()) {
            return false;
        }
        arguments.prepend(path);
    }

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(NativePath(start.workingFolder));
    return process.startDetached();
}

}  // namespace formkit
