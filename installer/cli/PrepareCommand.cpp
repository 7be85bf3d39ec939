/*
 * Runs the preparation of the game data on request and reports what it did to the archive and to
 * the roster backup. Progress goes to standard error while the archive is unpacked, and the report
 * to standard output afterwards. An unpacking that stopped early is reported in full first and
 * then turned into a failure.
 */
#include <iostream>
#include <string>

#include "cli/CommandError.h"
#include "cli/Commands.h"
#include "cli/EditorSteps.h"
#include "cli/ProgressLine.h"
#include "fileio/GamePaths.h"
#include "gamedata/PrepareGameData.h"

namespace gh::cli {
namespace {

void Prepare(const CommandContext& context) {
    RosterEditor editor(ExistingFolder(context.folder));
    RequireGameFolder(editor);
    PrepareReport report;
    {
        // The inner block ends the progress line before anything is reported: its destructor wipes
        // the line, also when PrepareGameData() throws. Without it the report would start on the
        // same terminal line as the last progress text.
        ProgressLine line = ProgressLine::OnStandardError();
        report = PrepareGameData(editor.Folder(), [&line](const UnpackProgress& progress) {
            line.Show(ProgressText(std::string("unpacking ") + kMainArchivePath, progress));
        });
    }
    // One file gives "unpacked 1 file from", while 0 or 3 give "files". Each case below but Absent
    // continues this sentence.
    const std::string unpacked = "unpacked " + std::to_string(report.filesUnpacked) +
                                 (report.filesUnpacked == 1 ? " file" : " files") + " from " +
                                 kMainArchivePath + " into " + kDataFolder + "\\";
    switch (report.archive) {
        case PrepareReport::Archive::Absent:
            std::cout << "no " << kMainArchivePath << " to unpack\n";
            break;
        case PrepareReport::Archive::Retired:
            std::cout << unpacked << ", then renamed it to " << kRetiredArchivePath << '\n';
            break;
        case PrepareReport::Archive::Deleted:
            std::cout << unpacked << ", then deleted it (" << kRetiredArchivePath
                      << " was already there)\n";
            break;
        // Does not throw yet, since the state of the roster backup is still to be reported below.
        case PrepareReport::Archive::Left:
            std::cout << unpacked << ", then stopped: " << kMainArchivePath
                      << " stays to be unpacked again\n";
            break;
    }
    if (report.backup == PrepareReport::Backup::Written) {
        std::cout << "backed up " << kRosterPath << " as " << kRosterBackupPath << '\n';
    } else {
        std::cout << "the roster backup " << kRosterBackupPath << " was already there\n";
    }
    if (report.archive == PrepareReport::Archive::Left) {
        // Standard output may be buffered; flushing puts the report ahead of whatever is printed
        // for the error.
        std::cout.flush();
        throw CommandError(report.unpackError);
    }
}

}  // namespace

void RegisterPrepareCommand(CLI::App& app, CommandContext& context) {
    CLI::App* prepare = app.add_subcommand(
        "prepare",
        std::string("Unpack ") + kMainArchivePath + " into " + kDataFolder +
            "\\ and retire it, and back up the roster once, as the dialog does before its first "
            "use");
    prepare->callback([&context] { context.run = [&context] { Prepare(context); }; });
}

}  // namespace gh::cli
