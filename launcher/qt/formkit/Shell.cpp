#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "GameFile.h"

namespace formkit {

namespace {

QString FindProgram(const QString& file) {
    QString path = FindGameFile(file);
    const QLatin1String exe(".exe");
    if (path.isEmpty() && file.endsWith(exe, Qt::CaseInsensitive)) {
        path = FindGameFile(file.chopped(exe.size()));
    }
    return path;
}

bool IsWindowsProgram(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return file.read(2) == "MZ";
}

}  // namespace

bool ShellOpen(const QString& file, const QString& parameters) {
    const QString path = FindProgram(file);
    if (path.isEmpty()) {
        return false;
    }

    QStringList arguments = QProcess::splitCommand(parameters);
    QString program = path;
    if (IsWindowsProgram(path)) {
        program = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (program.isEmpty()) {
            return false;
        }
        arguments.prepend(path);
    }

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(QDir::currentPath());
    return process.startDetached();
}

}  // namespace formkit
