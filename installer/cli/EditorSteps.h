#pragma once

#include <filesystem>

#include "roster/COpponent.h"
#include "session/RosterEditor.h"

namespace gh::cli {

// What the commands add to the roster editor, the session the dialogs use: what the command line
// says when the folder is not a game's or the lists could not all be loaded.

// `folder`, for the editor of a command. Throws FileError when the folder is not there.
const std::filesystem::path& ExistingFolder(const std::filesystem::path& folder);
// Throws FileError naming the folder when it holds no game data at all.
void RequireGameFolder(const RosterEditor& editor);
// Loads the available list, then the installed list, as the dialog does when it is shown.
// Throws FileError.
void LoadLists(RosterEditor& editor);
// LoadLists for a command that goes on to change the folder, after Prepare as the dialog does: it
// stops at any file error, so nothing is changed after an incomplete load. Throws CommandError,
// saying what becomes of the roster, when the lists could not all be loaded.
void LoadForEditing(RosterEditor& editor);
// The editor's preview numbers, for reading entries as the editor does.
PreviewLookup PreviewLookupOf(RosterEditor& editor);

}  // namespace gh::cli
