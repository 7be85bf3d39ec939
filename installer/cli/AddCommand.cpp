/*
 * Carries out the `add` subcommand, which puts car packages and zips into a game folder and
 * reports what became of each. Parsing the command line only fills the options and sets
 * context.run; the work starts when that is called. The folder is then checked and prepared, all
 * paths go to the editor in one call, and the report is printed file by file with its findings.
 * Failure is raised last, so the lines already printed stand whatever the exit status.
 */
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "adding/CarAlsoInText.h"
#include "cli/CommandError.h"
#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/EditorSteps.h"
#include "cli/FindingText.h"
#include "cli/Utf8Arguments.h"
#include "fileio/FileError.h"
#include "fileio/GamePaths.h"
#include "zip/LibarchiveZip.h"

namespace gh::cli {
namespace {

struct AddCommandOptions {
    std::vector<std::string> files;
    bool replace = false;
};

std::string Line(const AddedFile& file) {
    using Outcome = AddedFile::Outcome;
    // Brings its own ": ", so an outcome without a reason leaves no dangling colon: a.zip with the
    // reason "damaged" ends in "a.zip: damaged", without one in "a.zip". Added puts its reason in
    // parentheses instead.
    const std::string reason = file.reason.empty() ? "" : ": " + file.reason;
    switch (file.outcome) {
        case Outcome::Added: {
            const std::string alsoIn = CarAlsoInText(file);
            return "added: " + file.source + " as " + ToUtf8(file.gamePath) +
                   (file.reason.empty() ? "" : " (" + file.reason + ")") +
                   (alsoIn.empty() ? "" : "; " + alsoIn);
        }
        case Outcome::Skipped:
            return "skipped: " + file.source + reason + " (" + ToUtf8(file.gamePath) + ")";
        case Outcome::Refused:
            return "refused: " + file.source + reason;
        case Outcome::LeftOut:
            return "left out: " + file.source + reason;
        case Outcome::NotAdded:
            return "not added: " + file.source + reason;
    }
    // Reached only by an outcome that has no case above; its line in the output would be empty.
    return {};
}

void Add(const CommandContext& context, const AddCommandOptions& options) {
    RosterEditor editor(ExistingFolder(context.folder));
    RequireGameFolder(editor);
    // Prepared first, as the dialog is: the first-use unpacking writes data\, where artwork goes.
    const PrepareReport prepared = editor.Prepare();
    // Not fatal: the cars are still added after this warning.
    if (prepared.archive == PrepareReport::Archive::Left) {
        std::cerr << "gearhoard-cli: warning: " << prepared.unpackError << '\n';
    }
    AddOptions add;
    add.openArchive = OpenZipWithLibarchive();
    const bool replace = options.replace;
    // One answer for every artwork name, as the command cannot ask; the flag is captured by value.
    add.replaceArtwork = [replace](std::string_view) { return replace; };
    std::vector<std::filesystem::path> files;
    for (const std::string& file : options.files) {
        files.push_back(PathFromArgument(file));
    }

    const AddReport report = editor.AddCars(files, add);
    std::size_t refused = 0;
    for (const AddedFile& file : report.files) {
        std::cout << Line(file) << '\n';
        for (const Finding& finding : file.findings) {
            std::cout << CompilerForm(finding) << '\n';
        }
        // Only Refused counts towards failure; files skipped, left out or not added do not fail
        // the command by themselves.
        refused += file.outcome == AddedFile::Outcome::Refused ? 1 : 0;
    }
    std::cout.flush();
    // An error in the report takes precedence over the refused count, which is then not mentioned.
    if (report.error) {
        throw *report.error;
    }
    if (refused > 0) {
        throw CommandError(std::to_string(refused) + (refused == 1 ? " file" : " files") +
                           " refused");
    }
}

}  // namespace

void RegisterAddCommand(CLI::App& app, CommandContext& context) {
    CLI::App* command = app.add_subcommand(
        "add", std::string("Add downloaded car packages (*") + kPackageExtension +
                   ") and zips of them to the game folder, with the zips' car artwork");
    command->footer(
        "Prints one line per file and zip member: added, skipped, refused or left out. Exits "
        "with 1 when anything was refused or a file could not be read or written.");
    // Shared because CLI11 keeps references to these fields until parsing, after this function has
    // returned; the lambdas below hold copies of the pointer.
    auto options = std::make_shared<AddCommandOptions>();
    command->add_option("FILE", options->files, "Car packages and zips (relative to this folder)")
        ->required();
    command->add_flag("--replace", options->replace,
                      "Let a zip's artwork replace artwork of the same name already there");
    command->callback(
        [&context, options] { context.run = [&context, options] { Add(context, *options); }; });
}

}  // namespace gh::cli
