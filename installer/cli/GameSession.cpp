#include "GameSession.h"

#include <cerrno>
#include <iostream>

#include "CommandError.h"
#include "ConsoleText.h"
#include "fileio/FileError.h"
#include "gamedata/PrepareGameData.h"
#include "roster/RestoreRoster.h"

namespace gh::cli {
namespace {
constexpr std::string_view kStartAdvice =
    "run gearhoard-cli in the game's folder, or name that folder with -C DIR";
}  // namespace

GameSession::GameSession(const std::filesystem::path& folder)
    : folder_(folder),
      previews_(folder_),
      lookup_([this](const std::string& base) { return previews_.GetPreviewIndex(base); }),
      roster_(folder_, availableView_, installedView_, lookup_) {
    if (!folder_.IsDirectory("")) {
        throw FileError::FromSystem(ENOENT, "game folder " + GameNameOf(folder), "open");
    }
}

void GameSession::RequireGameFolder() const {
    RequireGameData(folder_, kStartAdvice);
}

void GameSession::Load() {
    RequireGameFolder();
    roster_.LoadAvailable();
    roster_.LoadInstalled();
}

void GameSession::LoadForEditing() {
    RequireGameFolder();
    // First the dialog's preparation, so the first edit always has its backup.
    const PrepareReport prepared = PrepareGameData(folder_);
    if (prepared.archive == PrepareReport::Archive::Left) {
        std::cerr << "gearhoard-cli: warning: " << prepared.unpackError << '\n';
    }
    try {
        Load();
    } catch (const FileError& error) {
        throw CommandError(error.Message() + "\ngearhoard-cli: " + IncompleteLoadAdvice(folder_) +
                           "; nothing was changed");
    }
}

}  // namespace gh::cli
