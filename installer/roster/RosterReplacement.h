#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "fileio/FileError.h"
#include "fileio/FileStamp.h"
#include "fileio/GameFolder.h"
#include "roster/RosterHistory.h"

namespace gh {

// What this program last knew "data\opponent.txt" to hold: read by a load, or written by a save.
struct KnownRoster {
    FileStamp stamp;
    // Whether those bytes are ours and synced: keeping them then needs only a new name synced.
    bool synced = false;
};

// What a replacement of the roster did.
struct SavedRoster {
    // The roster it replaced, as kept in the history; none when nothing was kept (no roster was
    // there, the same bytes were written again, or keeping was skipped).
    std::optional<KeptRoster> kept;
    // What failed once the new roster was in (removing the oldest kept rosters): the roster is
    // saved all the same and must not be told it was not.
    std::optional<FileError> afterSaving;
};

struct RosterReplacement {
    // Hands the new roster's bytes, in pieces, to the sink it is given.
    std::function<void(const std::function<void(std::string_view)>&)> write;
    enum class WhenChanged { Refuse, Replace };
    // Refuse: the file must still hold what `known` says (another program's change refuses the
    // save, FileCause::Refused), and writing those very bytes again keeps nothing. Replace: the
    // file is replaced whatever it holds, and what it held is kept.
    WhenChanged whenChanged = WhenChanged::Refuse;
    // Skip: only to measure what keeping costs, or to look at the replacement alone.
    enum class History { Keep, Skip };
    History history = History::Keep;
};

// The one writer of "data\opponent.txt": replaces it whole, or leaves it as it was and throws
// FileError. The roster it replaces is first kept in the history, durably, and the oldest kept
// rosters beyond its size go once the new roster is in. `known` is updated to what the file holds
// after the write, also when a failure came after the new roster took the name.
SavedRoster ReplaceRoster(const GameFolder& folder, const RosterReplacement& replacement,
                          KnownRoster& known);

}  // namespace gh
