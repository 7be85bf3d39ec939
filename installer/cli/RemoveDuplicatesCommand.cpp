/*
 * Finds packages whose bytes are identical and moves all but the first of each set out of the game
 * folder. Parsing only stores a closure in the context, which main runs once the whole command
 * line has been accepted. The run loads the available packages, asks the roster for its identical
 * sets and gathers list indices from them. Those indices go to the editor in one call, so they
 * must still refer to the list that was loaded.
 */
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/EditorSteps.h"
#include "fileio/FileError.h"
#include "fileio/GamePaths.h"
#include "roster/RemovedPackages.h"

namespace gh::cli {
namespace {

struct RemoveDuplicatesOptions {
    bool dryRun = false;
};

void RemoveDuplicates(const CommandContext& context, const RemoveDuplicatesOptions& options) {
    RosterEditor editor(ExistingFolder(context.folder));
    RequireGameFolder(editor);
    if (!options.dryRun) {
        // Prepared first, as every change is: the first-use unpacking writes data\.
        const PrepareReport prepared = editor.Prepare();
        // This outcome only warns on the error stream; the search for duplicates goes on.
        if (prepared.archive == PrepareReport::Archive::Left) {
            std::cerr << "gearhoard-cli: warning: " << prepared.unpackError << '\n';
        }
    }
    editor.LoadAvailable();
    const CRoster& roster = editor.Roster();
    const std::vector<std::vector<std::size_t>> sets = roster.IdenticalSets();
    if (sets.empty()) {
        std::cout << "no two packages hold the same bytes\n";
        return;
    }
    // Of each set the first in file name order stays; the moves are made in list order.
    std::vector<std::size_t> moving;
    for (const std::vector<std::size_t>& set : sets) {
        std::cout << "kept: " << ToUtf8(roster.PackageOf(set.front())) << '\n';
        // Starts at 1 because the front of the set stays: {2, 5, 9} keeps 2 and queues 5 and 9.
        for (std::size_t i = 1; i < set.size(); ++i) {
            if (options.dryRun) {
                std::cout << "would move: " << ToUtf8(roster.PackageOf(set[i])) << " (the bytes of "
                          << ToUtf8(roster.PackageOf(set.front())) << ") to " << kRemovedFolder
                          << "\\\n";
            }
            moving.push_back(set[i]);
        }
    }
    if (options.dryRun) {
        return;
    }
    // Gathered set by set, the indices can be out of order: sets {0, 7} and {2, 4} give 7, 4,
    // sorted here to 4, 7.
    std::sort(moving.begin(), moving.end());
    const PackagesRemoved removed = editor.RemovePackages(moving);
    // Entry i of movedTo belongs to entry i of packages.
    for (std::size_t i = 0; i < removed.packages.size(); ++i) {
        std::cout << "moved: " << ToUtf8(removed.packages[i]) << " to "
                  << ToUtf8(removed.movedTo[i]) << '\n';
    }
    // A failure part-way comes back in the result, so the packages already moved are listed and
    // flushed before the error is thrown.
    std::cout.flush();
    if (removed.error) {
        throw *removed.error;
    }
}

}  // namespace

void RegisterRemoveDuplicatesCommand(CLI::App& app, CommandContext& context) {
    CLI::App* command = app.add_subcommand(
        "remove-duplicates",
        std::string("Move car packages that hold the very bytes of another into ") +
            kRemovedFolder + "\\, keeping the first of each such set in file name order");
    command->footer(std::string("Moving a package back from ") + kRemovedFolder +
                    "\\ into the game folder brings its car back. Exits with 1 when a package "
                    "could not be read or moved; those moved before it stay moved.");
    // Shared, because the flag is bound to dryRun by reference and both lambdas run after this
    // function has returned.
    auto options = std::make_shared<RemoveDuplicatesOptions>();
    command->add_flag("--dry-run", options->dryRun, "Only print what would be kept and moved");
    command->callback([&context, options] {
        context.run = [&context, options] { RemoveDuplicates(context, *options); };
    });
}

}  // namespace gh::cli
