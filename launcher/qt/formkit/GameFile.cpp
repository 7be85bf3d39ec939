#include "GameFile.h"

#include <QFile>
#include <optional>
#include <string>

#include "fileio/CodePage.h"
#include "fileio/GameFolder.h"

namespace formkit {

QString FindGameFile(const QString& windowsPath, const QDir& base) {
    // Game paths are the game's own bytes; a name the code page cannot hold names no game file.
    const std::optional<std::string> gamePath = gh::Utf8ToWindows1252(windowsPath.toStdString());
    if (!gamePath) {
        return {};
    }
    const gh::GameFolder folder(QFile::encodeName(base.absolutePath()).toStdString());
    if (!folder.CanOpen(*gamePath)) {
        return {};
    }
    return QFile::decodeName(QByteArray::fromStdString(folder.Resolve(*gamePath).native()));
}

}  // namespace formkit
