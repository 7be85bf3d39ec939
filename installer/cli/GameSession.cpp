/*
 * Bundles a RosterEditor with a preview lookup bound to it. Construction fails when the folder is
 * missing. LoadForEditing requires game data, prepares the folder and then loads, turning a load
 * failure into a CommandError with advice.
 */
#include "cli/GameSession.h"

#include <cerrno>
#include <iostream>

#include "cli/CommandError.h"
#include "cli/ConsoleText.h"
#include "fileio/FileError.h"
#include "roster/RestoreRoster.h"

namespace gh::cli {
namespace {
constexpr std::string_view kStartAdvice =
    "run gearhoard-cli in the game's folder, or name that folder with -C DIR";
}  // namespace

// lookup_ captures this, so it is valid only while the session stays at its address, which the
// deleted copy operations ensure.
GameSession::GameSession(const std::filesystem::path& folder)
    : editor_(folder), lookup_([this](const std::string& base) {
          return editor_.Previews().GetPreviewIndex(base);
      }) {
    if (!editor_.Folder().IsDirectory("")) {
        throw FileError::FromSystem(ENOENT, "game folder " + GameNameOf(folder), "open");
    }
}

void GameSession::RequireGameFolder() const {
    editor_.RequireGameData(kStartAdvice);
}

void GameSession::Load() {
    RequireGameFolder();
    editor_.Load();
}

void GameSession::LoadForEditing() {
    RequireGameFolder();
    // First the dialog's preparation, so the first edit always has its backup.
    const PrepareReport prepared = editor_.Prepare();
    // Does not stop the command: the lists are still loaded.
    if (prepared.archive == PrepareReport::Archive::Left) {
        std::cerr << "gearhoard-cli: warning: " << prepared.unpackError << '\n';
    }
    try {
        Load();
    } catch (const FileError& error) {
        throw CommandError(error.Message() + "\ngearhoard-cli: " +
                           IncompleteLoadAdvice(editor_.Folder()) + "; nothing was changed");
    }
}

}  // namespace gh::cli
