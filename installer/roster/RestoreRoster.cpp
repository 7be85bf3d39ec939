#include "roster/RestoreRoster.h"

#include <string>

#include "roster/CRoster.h"
#include "roster/WholeFile.h"

namespace gh {
namespace {

std::string ReadGameFile(const GameFolder& folder, const char* gamePath) {
    InputFile file = folder.Open(gamePath);
    return ReadWhole(file);
}

void WriteGameFile(const GameFolder& folder, const char* gamePath, const std::string& bytes) {
    AtomicOutputFile file = folder.Replace(gamePath);
    file.Write(bytes);
    file.Commit();
}

}  // namespace

RestoreOutcome RestoreRoster(const GameFolder& folder) {
    // Present at all, readable or not: a file that cannot be read must fail the restore, not be
    // taken for missing and replaced.
    if (!folder.Exists(kRosterBackupPath)) {
        return RestoreOutcome::NoBackup;
    }
    const std::string backup = ReadGameFile(folder, kRosterBackupPath);
    if (!folder.Exists(kRosterPath)) {
        WriteGameFile(folder, kRosterPath, backup);
        return RestoreOutcome::Restored;
    }
    const std::string current = ReadGameFile(folder, kRosterPath);
    // Restoring twice must not replace the kept roster with the backup's own copy.
    if (current == backup) {
        return RestoreOutcome::AlreadyRestored;
    }
    WriteGameFile(folder, kBeforeRestorePath, current);
    WriteGameFile(folder, kRosterPath, backup);
    return RestoreOutcome::RestoredAndKept;
}

std::string IncompleteLoadAdvice(const GameFolder& folder) {
    std::string advice = "the roster will not be saved, so what it holds stays as it is";
    if (folder.CanOpen(kRosterBackupPath)) {
        advice += std::string("; ") + kRosterBackupPath +
                  " holds the roster as it was before the installer first changed it: "
                  "\"gearhoard-cli restore\" puts it back";
    }
    return advice;
}

}  // namespace gh
