#include "qt/formkit/GameFile.h"

#include <QFile>
#include <optional>
#include <string>

#include "fileio/CodePage.h"
#include "fileio/GameFolder.h"
#include "form/GameFiles.h"

namespace formkit {

QString FindGameFile(const QString& windowsPath, const QDir& base) {
    // Game paths are the game's own bytes; a name the code page cannot hold names no game file.
    const std::optional<std::string> gamePath = gh::Utf8ToWindows1252(windowsPath.toStdString());
    if (!gamePath) {
        return {};
    }
    const gh::GameFolder folder(QFile::encodeName(base.absolutePath()).toStdString());
    const std::optional<std::filesystem::path> found = launcher::FindGameFile(folder, *gamePath);
    if (!found) {
        return {};
    }
    return QFile::decodeName(QByteArray::fromStdString(found->native()));
}

}  // namespace formkit
