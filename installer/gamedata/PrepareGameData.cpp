/*
 * Prepares a game folder in two steps: the main archive is unpacked and put out of the way, then
 * the roster is copied to its backup. Both steps fill one report. Errors from unpacking end up in
 * that report, while errors from the backup reach the caller. A separate check tells whether the
 * folder holds game data at all.
 */
#include "gamedata/PrepareGameData.h"

#include <filesystem>
#include <system_error>

#include "fileio/CodePage.h"
#include "fileio/GamePaths.h"
#include "gamedata/CopyBytes.h"
#include "gamedata/TwtArchive.h"

namespace gh {
namespace {
void UnpackMainArchive(const GameFolder& folder, PrepareReport& report,
                       const UnpackProgressListener& progress) {
    if (!folder.CanOpen(kMainArchivePath)) {
        report.archive = PrepareReport::Archive::Absent;
        return;
    }
    // Set before any work, so an exception at any later point leaves this value in the report.
    report.archive = PrepareReport::Archive::Left;
    try {
        TwtArchive archive;
        archive.Open(folder, kMainArchivePath);
        folder.MakeDirectories(kDataFolder);
        // The extra directory pass for the totals is made only when someone listens.
        UnpackProgressCounter counter(progress ? archive.ReadDirectory() : TwtArchive::Directory{});
        if (progress) {
            progress(counter.Progress());
        }
        // Counting happens on commit, so filesUnpacked also covers members placed before a
        // failure.
        archive.UnpackAll(
            folder, kDataFolder, [&](const TwtArchive::Member&) { ++report.filesUnpacked; },
            [&](const TwtArchive::Member& member) {
                if (progress) {
                    progress(counter.Written(member));
                }
            });
        // Closed before the rename or removal, since Windows can refuse either on an open file.
        archive.Close();
        if (folder.CanOpen(kRetiredArchivePath)) {
            folder.Remove(kMainArchivePath);
            report.archive = PrepareReport::Archive::Deleted;
        } else {
            folder.Rename(kMainArchivePath, kRetiredArchivePath);
            report.archive = PrepareReport::Archive::Retired;
        }
    } catch (const FileError& error) {
        // The archive stays, so the next run unpacks it again.
        report.unpackError = error.Message();
    }
}

void BackUpRoster(const GameFolder& folder, PrepareReport& report) {
    if (folder.CanOpen(kRosterBackupPath)) {
        report.backup = PrepareReport::Backup::AlreadyPresent;
        return;
    }
    // Opened before the backup is started, so a missing roster throws without touching the backup
    // path.
    InputFile roster = folder.Open(kRosterPath);
    AtomicOutputFile backup = folder.Replace(kRosterBackupPath);
    CopyBytes(roster, roster.Size(), backup);
    backup.Commit();
    report.backup = PrepareReport::Backup::Written;
}

}  // namespace

PrepareReport PrepareGameData(const GameFolder& folder, const UnpackProgressListener& progress) {
    PrepareReport report;
    UnpackMainArchive(folder, report, progress);
    BackUpRoster(folder, report);
    return report;
}

void RequireGameData(const GameFolder& folder, std::string_view advice) {
    if (folder.CanOpen(kMainArchivePath) || folder.CanOpen(kRetiredArchivePath) ||
        folder.CanOpen(kRosterPath)) {
        return;
    }
    // Named in full: "." says nothing to someone who started the program from a menu.
    std::error_code error;
    // The error_code overload does not throw on a system failure; the folder's root as given is
    // then named instead.
    const std::filesystem::path absolute = std::filesystem::absolute(folder.Root(), error);
    const std::string native = (error ? folder.Root() : absolute).string();
    throw FileError(FileCause::NotFound, 0, Utf8ToWindows1252(native).value_or(native), "use",
                    std::string("no ") + kMainArchivePath + " and no " + kRosterPath +
                        " here: " + std::string(advice));
}

}  // namespace gh
