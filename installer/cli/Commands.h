#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <CLI/CLI.hpp>

#include "fileio/GameFolder.h"
#include "roster/RosterHistory.h"

namespace gh::cli {

// What the commands share: the global options, and the work of the one command the command line
// chose (set by its callback while the arguments are parsed, run after they all were).
struct CommandContext {
    std::filesystem::path folder = ".";
    std::function<void()> run;
};

// One per command file; each adds its subcommands to the application.
void RegisterListCommand(CLI::App& app, CommandContext& context);
void RegisterParseCommand(CLI::App& app, CommandContext& context);
void RegisterEditCommands(CLI::App& app, CommandContext& context);
void RegisterPreviewCommand(CLI::App& app, CommandContext& context);
void RegisterArchiveCommands(CLI::App& app, CommandContext& context);
void RegisterPrepareCommand(CLI::App& app, CommandContext& context);
void RegisterCheckCommand(CLI::App& app, CommandContext& context);
void RegisterRestoreCommand(CLI::App& app, CommandContext& context);
// Adding downloaded cars.
void RegisterAddCommand(CLI::App& app, CommandContext& context);
// Letting go of packages that hold the very bytes of another.
void RegisterRemoveDuplicatesCommand(CLI::App& app, CommandContext& context);
// The kept rosters and car lists.
void RegisterHistoryCommands(CLI::App& app, CommandContext& context);
void RegisterCarListCommands(CLI::App& app, CommandContext& context);
// The rosters kept under names.
void RegisterNamedRosterCommands(CLI::App& app, CommandContext& context);
// "restore --from ID": kept roster ID back as the roster, the one it replaces kept in turn.
void RestoreKeptRoster(const CommandContext& context, const std::string& id);
// Kept roster `id` of `folder`; throws CommandError, naming it, when there is none.
KeptRoster FindKeptRoster(const GameFolder& folder, const std::string& id);

}  // namespace gh::cli
