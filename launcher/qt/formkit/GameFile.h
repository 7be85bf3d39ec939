#pragma once

#include <QDir>
#include <QString>

namespace formkit {

// Finds the file that a game path (".\data\SOUND\Done.wav", "Gorvath.exe") names inside base, by
// the launcher's rule for game files (letter case ignored, as on Windows). Returns its absolute
// path, or an empty text when no such file can be opened.
QString FindGameFile(const QString& windowsPath, const QDir& base = QDir::current());

}  // namespace formkit
