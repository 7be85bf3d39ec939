/*
 * Holds the steps that commands take around a RosterEditor: checking the folder, preparing it and
 * loading the lists. LoadForEditing checks for game data before it calls Prepare, so a folder
 * without any is refused first, and it turns a load failure into a CommandError with advice.
 */
#include "cli/EditorSteps.h"

#include <cerrno>
#include <iostream>

#include "cli/CommandError.h"
#include "cli/ConsoleText.h"
#include "fileio/FileError.h"
#include "fileio/GameFolder.h"
#include "roster/RestoreRoster.h"

namespace gh::cli {
namespace {
constexpr std::string_view kStartAdvice =
    "run gearhoard-cli in the game's folder, or name that folder with -C DIR";
}  // namespace

// Hands the same path back so that the check can stand inside the editor's constructor call and
// run before it.
const std::filesystem::path& ExistingFolder(const std::filesystem::path& folder) {
    if (!GameFolder(folder).IsDirectory("")) {
        throw FileError::FromSystem(ENOENT, "game folder " + GameNameOf(folder), "open");
    }
    return folder;
}

void RequireGameFolder(const RosterEditor& editor) {
    editor.RequireGameData(kStartAdvice);
}

void LoadLists(RosterEditor& editor) {
    RequireGameFolder(editor);
    editor.Load();
}

void LoadForEditing(RosterEditor& editor) {
    RequireGameFolder(editor);
    // First the dialog's preparation, so the first edit always has its backup.
    const PrepareReport prepared = editor.Prepare();
    // An archive that stayed packed only earns a warning, and loading goes on.
    if (prepared.archive == PrepareReport::Archive::Left) {
        std::cerr << "gearhoard-cli: warning: " << prepared.unpackError << '\n';
    }
    try {
        LoadLists(editor);
    } catch (const FileError& error) {
        std::string advice = IncompleteLoadAdvice(editor.Folder(), error);
        if (error.Cause() != FileCause::InUse) {
            advice += "; nothing was changed";
        }
        throw CommandError(error.Message() + "\ngearhoard-cli: " + advice);
    }
}

PreviewLookup PreviewLookupOf(RosterEditor& editor) {
    // Holds the editor by reference, so the lookup must not outlive it.
    return [&editor](const std::string& base) { return editor.Previews().GetPreviewIndex(base); };
}

}  // namespace gh::cli
