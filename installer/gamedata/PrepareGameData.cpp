#include "PrepareGameData.h"

#include <filesystem>
#include <system_error>

#include "CopyBytes.h"
#include "TwtArchive.h"
#include "fileio/CodePage.h"

namespace gh {
namespace {
constexpr const char* kArchive = "data.twt";
constexpr const char* kRetiredArchive = "data.twat";
constexpr const char* kDataDirectory = "data";
constexpr const char* kRoster = "data\\opponent.txt";
constexpr const char* kBackupProbe = "data\\opponent.old";
constexpr const char* kBackup = "data\\OPPONENT.OLD";

void UnpackMainArchive(const GameFolder& folder, PrepareReport& report,
                       const UnpackProgressListener& progress) {
    if (!folder.CanOpen(kArchive)) {
        report.archive = PrepareReport::Archive::Absent;
        return;
    }
    report.archive = PrepareReport::Archive::Left;
    try {
        TwtArchive archive;
        archive.Open(folder, kArchive);
        folder.MakeDirectories(kDataDirectory);
        UnpackProgressCounter counter(progress ? archive.ReadDirectory() : TwtArchive::Directory{});
        if (progress) {
            progress(counter.Progress());
        }
        archive.UnpackAll(
            folder, kDataDirectory, [&](const TwtArchive::Member&) { ++report.filesUnpacked; },
            [&](const TwtArchive::Member& member) {
                if (progress) {
                    progress(counter.Written(member));
                }
            });
        archive.Close();
        if (folder.CanOpen(kRetiredArchive)) {
            folder.Remove(kArchive);
            report.archive = PrepareReport::Archive::Deleted;
        } else {
            folder.Rename(kArchive, kRetiredArchive);
            report.archive = PrepareReport::Archive::Retired;
        }
    } catch (const FileError& error) {
        // The archive stays, so the next run unpacks it again.
        report.unpackError = error.Message();
    }
}

void BackUpRoster(const GameFolder& folder, PrepareReport& report) {
    if (folder.CanOpen(kBackupProbe)) {
        report.backup = PrepareReport::Backup::AlreadyPresent;
        return;
    }
    InputFile roster = folder.Open(kRoster);
    AtomicOutputFile backup = folder.Replace(kBackup);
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
    if (folder.CanOpen(kArchive) || folder.CanOpen(kRetiredArchive) || folder.CanOpen(kRoster)) {
        return;
    }
    // Named in full: "." says nothing to someone who started the program from a menu.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder.Root(), error);
    const std::string native = (error ? folder.Root() : absolute).string();
    throw FileError(
        FileCause::NotFound, 0, Utf8ToWindows1252(native).value_or(native), "use",
        std::string("no ") + kArchive + " and no " + kRoster + " here: " + std::string(advice));
}

}  // namespace gh
