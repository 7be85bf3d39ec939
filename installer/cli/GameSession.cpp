#include "GameSession.h"

#include <cerrno>
#include <iostream>

#include "ConsoleText.h"
#include "fileio/FileError.h"
#include "gamedata/PrepareGameData.h"

namespace gh::cli {

GameSession::GameSession(const std::filesystem::path& folder)
    : folder_(folder),
      previews_(folder_),
      lookup_([this](const std::string& base) { return previews_.GetPreviewIndex(base); }),
      roster_(folder_, availableView_, installedView_, lookup_) {
    if (!folder_.IsDirectory("")) {
        throw FileError::FromSystem(ENOENT, "game folder " + GameNameOf(folder), "open");
    }
}

void GameSession::Load() {
    roster_.LoadAvailable();
    roster_.LoadInstalled();
}

void GameSession::LoadForEditing() {
    // First the dialog's preparation, so the first edit always has its backup.
    const PrepareReport prepared = PrepareGameData(folder_);
    if (prepared.archive == PrepareReport::Archive::Left) {
        std::cerr << "gearhoard-cli: warning: " << prepared.unpackError << '\n';
    }
    Load();
}

}  // namespace gh::cli
