#pragma once

#include <QDir>
#include <QString>

namespace formkit {

// The game folder comes from Windows, where names are compared without regard to letter case.
// Finds the file that a game path (".\data\SOUND\Done.wav", "Gorvath.exe") names inside base,
// by the file layer's rule, as every other program here does. Returns its absolute path, or an
// empty text when no such file can be opened.
QString FindGameFile(const QString& windowsPath, const QDir& base = QDir::current());

}  // namespace formkit
