#pragma once

#include <QDir>
#include <QString>

namespace formkit {

// The game folder comes from Windows, where names are compared without regard to letter case;
// on Linux the same folder keeps whatever spelling it was unpacked with. Finds the existing
// file or folder that a Windows style relative path ("data\SOUND\Done.wav", ".\Gorvath.exe")
// names inside base, ignoring letter case. Returns its absolute path, or an empty text when
// nothing matches.
QString FindGameFile(const QString& windowsPath, const QDir& base = QDir::current());

}  // namespace formkit
