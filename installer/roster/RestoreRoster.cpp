#include "roster/RestoreRoster.h"

#include <string>

#include "fileio/AtomicOutputFile.h"
#include "fileio/FileStamp.h"
#include "roster/RosterFile.h"

namespace gh {
namespace {

// Replaces the roster with `bytes`, through the one writer, so that what it held is kept.
SavedRoster ReplaceWith(const GameFolder& folder, const std::string& bytes, KnownRoster& known,
                        RosterReplacement::WhenChanged whenChanged) {
    RosterReplacement replacement;
    replacement.write = [&bytes](const std::function<void(std::string_view)>& sink) {
        sink(bytes);
    };
    replacement.whenChanged = whenChanged;
    return ReplaceRoster(folder, replacement, known);
}

}  // namespace

RestoredRoster RestoreRoster(const GameFolder& folder) {
    using Outcome = RestoredRoster::Outcome;
    RestoredRoster restored;
    // Present at all, readable or not: a file that cannot be read must fail the restore, not be
    // taken for missing and replaced.
    if (!folder.Exists(kRosterBackupPath)) {
        return restored;
    }
    const std::string backup = ReadStamped(folder, kRosterBackupPath).bytes;
    KnownRoster known;
    if (!folder.Exists(kRosterPath)) {
        restored.saved = ReplaceWith(folder, backup, known, RosterReplacement::WhenChanged::Refuse);
        restored.outcome = Outcome::Restored;
        return restored;
    }
    StampedBytes current = ReadStamped(folder, kRosterPath);
    // Restoring twice must not replace the kept roster with the backup's own copy.
    if (current.bytes == backup) {
        restored.outcome = Outcome::AlreadyRestored;
        return restored;
    }
    {
        AtomicOutputFile slot = folder.Replace(kBeforeRestorePath);
        slot.Write(current.bytes);
        slot.Commit();
    }
    known.stamp = current.stamp;
    restored.saved = ReplaceWith(folder, backup, known, RosterReplacement::WhenChanged::Refuse);
    restored.outcome = Outcome::RestoredAndKept;
    return restored;
}

PutWhole PutKeptRosterWhole(const GameFolder& folder, const KeptRoster& kept) {
    // Read whole first: a kept roster that is cut must not replace anything, and the rotation
    // after the save may remove it.
    PutWhole put;
    const std::string bytes = ReadStamped(folder, kept.gamePath).bytes;
    InputFile entries = InputFile::FromBytes(bytes, kept.gamePath);
    put.opponents = ReadRosterFile(entries).size();
    KnownRoster known;
    put.saved = ReplaceWith(folder, bytes, known, RosterReplacement::WhenChanged::Replace);
    return put;
}

std::string IncompleteLoadAdvice(const GameFolder& folder, const FileError& error) {
    if (error.Cause() == FileCause::InUse) {
        return "the file is not damaged, and nothing was changed";
    }
    std::string advice = "the roster will not be saved, so what it holds stays as it is";
    if (folder.CanOpen(kRosterBackupPath)) {
        advice += std::string("; ") + kRosterBackupPath +
                  " holds the roster as it was before the installer first changed it: "
                  "\"gearhoard-cli restore\" puts it back";
    }
    return advice;
}

}  // namespace gh
