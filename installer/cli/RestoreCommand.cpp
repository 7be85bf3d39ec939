#include <iostream>

#include "CommandError.h"
#include "Commands.h"
#include "GameSession.h"
#include "roster/RestoreRoster.h"

namespace gh::cli {
namespace {

void Restore(const CommandContext& context) {
    GameSession session(context.folder);
    // No PrepareGameData first, unlike the edits: it would back up the roster about to go.
    switch (RestoreRoster(session.Folder())) {
        case RestoreOutcome::NoBackup:
            throw CommandError(
                "nothing to restore: there is no roster backup data\\OPPONENT.OLD (the installer "
                "makes it the first time it is used); nothing was changed");
        case RestoreOutcome::AlreadyRestored:
            std::cout << "data\\opponent.txt already is the roster backed up as "
                         "data\\OPPONENT.OLD; nothing was changed\n";
            break;
        case RestoreOutcome::Restored:
            std::cout << "restored data\\opponent.txt from data\\OPPONENT.OLD\n";
            break;
        case RestoreOutcome::RestoredAndKept:
            std::cout << "restored data\\opponent.txt from data\\OPPONENT.OLD; the roster it "
                         "replaced is kept as data\\opponent.before-restore.txt\n";
            break;
    }
}

}  // namespace

void RegisterRestoreCommand(CLI::App& app, CommandContext& context) {
    CLI::App* command = app.add_subcommand(
        "restore",
        "Put back the roster backed up on first use (data\\OPPONENT.OLD), keeping the roster it "
        "replaces as data\\opponent.before-restore.txt");
    command->footer(
        "Unlike the edits, restore does not prepare the game data first, so it makes no backup "
        "of the roster it replaces.");
    command->callback([&context] { context.run = [&context] { Restore(context); }; });
}

}  // namespace gh::cli
