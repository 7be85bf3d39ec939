#include "roster/RosterReplacement.h"

#include "fileio/AtomicOutputFile.h"
#include "fileio/GamePaths.h"

namespace gh {

SavedRoster ReplaceRoster(const GameFolder& folder, const RosterReplacement& replacement,
                          KnownRoster& known) {
    using WhenChanged = RosterReplacement::WhenChanged;
    const bool refuseChanged = replacement.whenChanged == WhenChanged::Refuse;
    AtomicOutputFile file = folder.Replace(kRosterPath);
    ContentHash written;
    // Straight into the file's buffer: a roster of thousands of entries is not put together first.
    replacement.write([&file, &written](std::string_view piece) {
        file.Write(piece);
        written.Add(piece);
    });
    // Kept before the new roster takes its name, so that a crash in between leaves the old one in
    // one place or the other; named before the new roster is synced, so that the system may write
    // both out at once. Writing the very bytes known keeps nothing: the history would fill with
    // copies and push out the rosters that differ. (Only the check below makes sure the disk
    // still holds what is known: a replacement of whatever is there keeps it.)
    RosterHistory history(folder);
    const bool sameAsKnown = known.stamp.exists && known.stamp.size == written.Size() &&
                             known.stamp.hash == written.Value();
    const bool keep =
        replacement.history == RosterReplacement::History::Keep && !(refuseChanged && sameAsKnown);
    SavedRoster saved;
    try {
        if (keep) {
            saved.kept = history.KeepUnsynced();
        }
        file.Sync();
        // Bytes we synced ourselves, if the disk still holds them (the check below refuses the
        // save otherwise, and this keep is taken back). Another program's bytes are synced here.
        history.FinishKeeping(known.synced && refuseChanged);
        if (refuseChanged && StampFile(folder, kRosterPath).HoldsOtherBytesThan(known.stamp)) {
            // Looked at once the new roster is on the disk, the slow part of a save, just before
            // it takes the name: another program's change can slip in only during the rename
            // itself. A refusal removes the new roster again.
            throw FileError(FileCause::Refused, 0, kRosterPath, "save",
                            "another program changed it since it was loaded; saving would lose "
                            "that change");
        }
    } catch (const FileError&) {
        history.Forget();
        throw;
    }
    try {
        file.Commit();
    } catch (const FileError&) {
        // A commit can fail after its rename (syncing the folder): the file then holds our bytes,
        // which must not count as another program's change at the next save.
        try {
            const FileStamp ours = StampWritten(folder, kRosterPath, written);
            if (!StampFile(folder, kRosterPath).HoldsOtherBytesThan(ours)) {
                known = {ours, true};  // synced before the rename
            }
        } catch (const FileError&) {
            // The commit's own error is the one to report.
        }
        throw;
    }
    known = {StampWritten(folder, kRosterPath, written), true};
    if (replacement.history == RosterReplacement::History::Keep) {
        try {
            history.Rotate();
        } catch (const FileError& error) {
            saved.afterSaving = error;
        }
    }
    return saved;
}

}  // namespace gh
