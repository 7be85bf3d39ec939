/*
 * Turns a ProgramStart into a detached process. A native program is run by its own path, while a
 * Windows program becomes the first argument of Wine, so both kinds share the same start at the
 * end.
 */
#include "qt/formkit/Shell.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

namespace formkit {

namespace {

QString NativePath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

}  // namespace

launcher::StartOutcome StartProgram(const launcher::ProgramStart& start) {
    const QString path = NativePath(start.program);
    // Splits at spaces but keeps double-quoted parts together: -a "b c" gives two arguments, -a
    // and b c.
    QStringList arguments = QProcess::splitCommand(
        QString::fromLatin1(start.parameters.data(), qsizetype(start.parameters.size())));
    QString program = path;
    QProcess process;
    if (start.windowsProgram) {
        program = start.wine.empty() ? QStandardPaths::findExecutable(QStringLiteral("wine"))
                                     : NativePath(start.wine);
        if (program.isEmpty()) {
            return launcher::StartOutcome::WineMissing;
        }
        arguments.prepend(path);
        if (!start.winePrefix.empty()) {
            // Begins with a copy of the current environment, because setProcessEnvironment
            // replaces the whole set and the child would otherwise get WINEPREFIX alone.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("WINEPREFIX"), NativePath(start.winePrefix));
            process.setProcessEnvironment(environment);
        }
    }

    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(NativePath(start.workingFolder));
    // Started means only that the process could be launched; its exit code is not seen here.
    return process.startDetached() ? launcher::StartOutcome::Started
                                   : launcher::StartOutcome::NotStarted;
}

}  // namespace formkit
