#pragma once

#include <string>

#include "fileio/GameFolder.h"
#include "fileio/GamePaths.h"

namespace gh {

enum class RestoreOutcome {
    NoBackup,         // nothing changed
    AlreadyRestored,  // the roster already equals the backup; nothing changed
    Restored,         // there was no roster to keep
    RestoredAndKept,  // the replaced roster is kept as kBeforeRestorePath
};

// Puts the backed-up roster (found in any letter case) back as "data\opponent.txt", first keeping
// the roster it replaces as kBeforeRestorePath. Each file is replaced whole or left as it was, so
// a failure (FileError) leaves the old roster or the restored one, never a mix. The backup itself
// stays, and no new backup is made.
RestoreOutcome RestoreRoster(const GameFolder& folder);

// What to tell the user when the roster was not loaded completely: that it will not be saved and,
// when the backup is there, how to get the roster back. A sentence without its final stop.
std::string IncompleteLoadAdvice(const GameFolder& folder);

}  // namespace gh
