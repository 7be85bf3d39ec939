#pragma once

#include <string>

#include "fileio/FileError.h"
#include "fileio/GameFolder.h"
#include "fileio/GamePaths.h"
#include "roster/RosterHistory.h"
#include "roster/RosterReplacement.h"

namespace gh {

struct RestoredRoster {
    enum class Outcome {
        NoBackup,         // nothing changed
        AlreadyRestored,  // the roster already equals the backup; nothing changed
        Restored,         // there was no roster to keep
        RestoredAndKept,  // the replaced roster is kept as kBeforeRestorePath and in the history
    };
    Outcome outcome = Outcome::NoBackup;
    SavedRoster saved;
};

// Puts the backed-up roster (found in any letter case) back as "data\opponent.txt", first keeping
// the roster it replaces as kBeforeRestorePath and, as every save does, in the history. Each file
// is replaced whole or left as it was, so a failure (FileError) leaves the old roster or the
// restored one, never a mix; a roster another program changes meanwhile refuses the restore. The
// backup itself stays, and no new backup is made.
RestoredRoster RestoreRoster(const GameFolder& folder);

// Puts kept roster `kept`'s bytes in place of a roster that cannot be read whole (cut, or not
// there), which is kept as it is, byte for byte. Returns the kept roster's opponents with what
// the save did. Throws FileError, changing nothing, when the kept roster cannot be read whole.
struct PutWhole {
    std::size_t opponents = 0;
    SavedRoster saved;
};
PutWhole PutKeptRosterWhole(const GameFolder& folder, const KeptRoster& kept);

// What to tell the user when the roster was not loaded completely, by `error`: that it will not be
// saved and, when the backup is there, how to get the roster back. A file that another program
// only held is not damaged: then there is nothing to get back, and the advice says so. A sentence
// without its final stop.
std::string IncompleteLoadAdvice(const GameFolder& folder, const FileError& error);

}  // namespace gh
