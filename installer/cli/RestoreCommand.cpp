#include <iostream>
#include <string>

#include "CommandError.h"
#include "Commands.h"
#include "GameSession.h"
#include "fileio/GamePaths.h"
#include "roster/RestoreRoster.h"

namespace gh::cli {
namespace {

void Restore(const CommandContext& context) {
    GameSession session(context.folder);
    // No PrepareGameData first, unlike the edits: it would back up the roster about to go.
    switch (RestoreRoster(session.Folder())) {
        case RestoreOutcome::NoBackup:
            throw CommandError(std::string("nothing to restore: there is no roster backup ") +
                               kRosterBackupPath +
                               " (the installer makes it the first time it is used); nothing was "
                               "changed");
        case RestoreOutcome::AlreadyRestored:
            std::cout << kRosterPath << " already is the roster backed up as " << kRosterBackupPath
                      << "; nothing was changed\n";
            break;
        case RestoreOutcome::Restored:
            std::cout << "restored " << kRosterPath << " from " << kRosterBackupPath << '\n';
            break;
        case RestoreOutcome::RestoredAndKept:
            std::cout << "restored " << kRosterPath << " from " << kRosterBackupPath
                      << "; the roster it replaced is kept as " << kBeforeRestorePath << '\n';
            break;
    }
}

}  // namespace

void RegisterRestoreCommand(CLI::App& app, CommandContext& context) {
    CLI::App* command = app.add_subcommand(
        "restore", std::string("Put back the roster backed up on first use (") + kRosterBackupPath +
                       "), keeping the roster it replaces as " + kBeforeRestorePath);
    command->footer(
        "Unlike the edits, restore does not prepare the game data first, so it makes no backup "
        "of the roster it replaces.");
    command->callback([&context] { context.run = [&context] { Restore(context); }; });
}

}  // namespace gh::cli
