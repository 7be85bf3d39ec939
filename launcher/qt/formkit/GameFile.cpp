#include "GameFile.h"

#include <QFileInfo>
#include <QStringList>

namespace formkit {

namespace {

// An exact spelling wins over a case variant; among variants the sorted first, so the choice
// does not depend on the order the file system lists them in.
QString MatchEntry(const QDir& dir, const QString& name) {
    if (QFileInfo::exists(dir.filePath(name))) {
        return name;
    }
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return {};
}

}  // namespace

QString FindGameFile(const QString& windowsPath, const QDir& base) {
    QString path = windowsPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || QDir::isAbsolutePath(path)) {
        return {};
    }

    QDir dir = base;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part == QLatin1String(".")) {
            continue;
        }
        if (part == QLatin1String("..")) {
            if (!dir.cdUp()) {
                return {};
            }
            continue;
        }
        const QString entry = MatchEntry(dir, part);
        if (entry.isEmpty()) {
            return {};
        }
        if (i + 1 == parts.size()) {
            return QFileInfo(dir.filePath(entry)).absoluteFilePath();
        }
        if (!dir.cd(entry)) {
            return {};
        }
    }
    return dir.absolutePath();
}

}  // namespace formkit
