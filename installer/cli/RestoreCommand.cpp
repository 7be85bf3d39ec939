/*
 * Puts an earlier roster back, in one of two ways: without --from, Restore brings back the
 * first-use backup, and with an ID the work goes to RestoreKeptRoster. Restore itself changes no
 * files directly; it calls RestoreRoster and turns the outcome into a message or an error. Parsing
 * only stores a closure in the context, so the choice between the two ways is made when main runs
 * it.
 */
#include <iostream>
#include <memory>
#include <string>

#include "cli/CommandError.h"
#include "cli/Commands.h"
#include "cli/EditorSteps.h"
#include "fileio/GamePaths.h"
#include "roster/RestoreRoster.h"
#include "roster/RosterHistory.h"

namespace gh::cli {
namespace {

void Restore(const CommandContext& context) {
    RosterEditor editor(ExistingFolder(context.folder));
    // No PrepareGameData first, unlike the edits: it would back up the roster about to go.
    const RestoredRoster restored = RestoreRoster(editor.Folder());
    switch (restored.outcome) {
        // Throwing leaves the function here, so this outcome prints nothing to standard output and
        // ends as a command error.
        case RestoredRoster::Outcome::NoBackup:
            throw CommandError(std::string("nothing to restore: there is no roster backup ") +
                               kRosterBackupPath +
                               " (the installer makes it the first time it is used); nothing was "
                               "changed");
        case RestoredRoster::Outcome::AlreadyRestored:
            std::cout << kRosterPath << " already is the roster backed up as " << kRosterBackupPath
                      << "; nothing was changed\n";
            break;
        case RestoredRoster::Outcome::Restored:
            std::cout << "restored " << kRosterPath << " from " << kRosterBackupPath << '\n';
            break;
        case RestoredRoster::Outcome::RestoredAndKept:
            std::cout << "restored " << kRosterPath << " from " << kRosterBackupPath
                      << "; the roster it replaced is kept as " << kBeforeRestorePath;
            // The ID is present only when the replaced roster was also kept in the history, so the
            // line is built in pieces and its line break comes last.
            if (restored.saved.kept) {
                std::cout << " and in " << kHistoryFolder << " as " << restored.saved.kept->id;
            }
            std::cout << '\n';
            break;
    }
    // This error travels in the result and is thrown only after the switch, so the user still
    // reads the outcome before the error is reported.
    if (restored.saved.afterSaving) {
        throw *restored.saved.afterSaving;
    }
}

}  // namespace

void RegisterRestoreCommand(CLI::App& app, CommandContext& context) {
    CLI::App* command = app.add_subcommand(
        "restore", std::string("Put back the roster backed up on first use (") + kRosterBackupPath +
                       "), keeping the roster it replaces as " + kBeforeRestorePath + " and in " +
                       kHistoryFolder);
    command->footer(
        "Unlike the edits, restore does not prepare the game data first, so it makes no backup "
        "of the roster it replaces.");
    // Shared with the closures below, since the parser writes the ID through this reference long
    // after the function has returned.
    auto from = std::make_shared<std::string>();
    command
        ->add_option("--from", *from,
                     std::string("Put back the roster kept in ") + kHistoryFolder +
                         " under this ID (see \"history\") instead, keeping the roster it "
                         "replaces there in turn")
        ->type_name("ID");
    command->callback([&context, from] {
        context.run = [&context, from] {
            // Read when the command runs, not when it is registered: the string starts out empty
            // and --from fills it during parsing.
            if (from->empty()) {
                Restore(context);
            } else {
                RestoreKeptRoster(context, *from);
            }
        };
    });
}

}  // namespace gh::cli
