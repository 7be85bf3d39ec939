/*
 * Makes a separate folder the current directory for the object's lifetime and fills it with files,
 * silent sounds and small scripts that pose as programs. Each script run appends a line to
 * standin-calls.txt, which Calls reads back and Call predicts.
 */
#include "launcher/StandInFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

StandInFolder::StandInFolder() : m_previous(QDir::currentPath()) {
    if (m_dir.isValid()) {
        QDir::setCurrent(m_dir.path());
    }
}

StandInFolder::~StandInFolder() {
    // Runs before the members are destroyed, so the folder is no longer the current directory when
    // m_dir goes.
    QDir::setCurrent(m_previous);
}

QString StandInFolder::Path() const {
    // Links are resolved to match the pwd -P in the scripts.
    return QDir(m_dir.path()).canonicalPath();
}

QString StandInFolder::FilePath(const QString& relative) const {
    return QDir(Path()).filePath(relative);
}

void StandInFolder::AddFile(const QString& relative, const QByteArray& bytes) {
    const QString path = FilePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

void StandInFolder::AddStandIn(const QString& relative) {
    // Records name, working directory and arguments, tab-separated. The log's path is relative, so
    // it lands wherever the program was started.
    AddFile(relative,
            "#!/bin/sh\n"
            "printf '%s\\t%s\\t%s\\n' \"${0##*/}\" \"$(pwd -P)\" \"$*\" >> standin-calls.txt\n");
    QFile::setPermissions(FilePath(relative), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup);
}

void StandInFolder::AddWav(const QString& relative) {
    const quint32 rate = 8000;
    // 800 samples of two bytes at 8000 a second: a tenth of a second of silence.
    const QByteArray samples(800 * 2, '\0');
    QByteArray wav;
    auto u32 = [&wav](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char*>(&le), 4);
    };
    auto u16 = [&wav](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char*>(&le), 2);
    };
    wav.append("RIFF");
    // Counts everything after this field: 36 header bytes plus 1600 of samples, 1636.
    u32(quint32(36 + samples.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(samples.size()));
    wav.append(samples);
    AddFile(relative, wav);
}

QStringList StandInFolder::Calls() const {
    QFile file(FilePath(QStringLiteral("standin-calls.txt")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString StandInFolder::Call(const QString& name, const QString& arguments) const {
    // Without arguments the line still ends in a tab, as the script's does.
    return name + QLatin1Char('\t') + Path() + QLatin1Char('\t') + arguments;
}
