/*
 * Reads car packages and rosters through RosterCheck and prints the findings as JSON or as one
 * line each. With no files named it goes through the whole folder in the installer's order; with
 * files named, the folder's other packages are still registered so that shared cars are noticed.
 * Findings are printed once, after every input was handed over. Errors then end the command with a
 * CommandError, while warnings alone let it return normally.
 */
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "check/RosterCheck.h"
#include "cli/CommandError.h"
#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/EditorSteps.h"
#include "cli/EntryJson.h"
#include "cli/FileArgument.h"
#include "cli/FindingText.h"
#include "fileio/CaseFold.h"
#include "fileio/GamePaths.h"

namespace gh::cli {
namespace {

struct CheckOptions {
    std::vector<std::string> files;
    bool json = false;
};

// File names and messages arrive in the game's code page and go through ToUtf8, since the JSON
// library throws on bytes that are not valid UTF-8. Without findings the JSON form still prints an
// empty array, while the text form prints nothing.
void Print(const std::vector<Finding>& findings, bool json) {
    if (json) {
        Json out = Json::array();
        for (const Finding& finding : findings) {
            out.push_back({{"file", ToUtf8(finding.file)},
                           {"line", finding.line},
                           {"severity", SeverityName(finding.severity)},
                           {"kind", finding.kind},
                           {"message", ToUtf8(finding.message)}});
        }
        std::cout << out.dump(2) << '\n';
        return;
    }
    for (const Finding& finding : findings) {
        std::cout << CompilerForm(finding) << '\n';
    }
}

// Asks the file system whether both paths lead to one file, so a different spelling of the path
// still matches. The error_code overload does not throw: a path that cannot be looked up counts as
// a different file.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

void CheckGiven(RosterCheck& check, const GameFolder& folder,
                const std::vector<std::string>& arguments) {
    std::vector<FileArgument> given;
    for (const std::string& argument : arguments) {
        given.push_back(ResolveFileArgument(folder, argument));
    }
    // The installer lists the folder's other packages beside these: a car they share counts.
    for (const std::string& name : folder.FindFiles("", kPackageExtension)) {
        const std::filesystem::path native = folder.Resolve(name);
        bool isGiven = false;
        for (const FileArgument& file : given) {
            isGiven = isGiven || SameFile(native, file.native);
        }
        // A package named on the command line is left out here, or it would be registered both as
        // itself and as another package with the same cars.
        if (!isGiven) {
            check.AddOtherPackage(name, [&folder, &name] { return folder.Open(name); });
        }
    }
    for (const FileArgument& file : given) {
        // The ending alone decides, in any letter case; the contents play no part in the choice.
        if (EndsWithIgnoringCase(file.name, kPackageExtension)) {
            check.CheckPackage(file.name, [&file] { return file.Open(); });
        } else {
            check.CheckRoster(file.name, [&file] { return file.Open(); });
        }
    }
}

void Check(const CommandContext& context, const CheckOptions& options) {
    RosterEditor editor(ExistingFolder(context.folder));
    const GameFolder& folder = editor.Folder();
    RosterCheck check(folder, PreviewLookupOf(editor));
    if (options.files.empty()) {
        // What the dialog does, in its order: prepare, load the packages, then the roster.
        const bool prepared = !folder.CanOpen(kMainArchivePath);
        if (!prepared) {
            check.Add({kMainArchivePath, 0, Finding::Severity::Warning, "not-prepared",
                       std::string("not unpacked yet: the installer unpacks it into ") +
                           kDataFolder + "\\ when it is first used, replacing " + kRosterPath +
                           "; run \"gearhoard-cli prepare\" and check again to see the roster it "
                           "will load"});
        }
        for (const std::string& name : folder.FindFiles("", kPackageExtension)) {
            check.CheckPackage(name, [&folder, &name] { return folder.Open(name); });
        }
        // Once prepared, a missing roster is still handed to the check; before that, the roster is
        // checked only if it can be opened.
        if (prepared || folder.CanOpen(kRosterPath)) {
            check.CheckRoster(kRosterPath, [&folder] { return folder.Open(kRosterPath); });
        }
    } else {
        CheckGiven(check, folder, options.files);
    }
    const std::vector<Finding> findings = check.Findings();
    Print(findings, options.json);
    if (HasErrors(findings)) {
        std::size_t errors = 0;
        for (const Finding& finding : findings) {
            errors += finding.severity == Finding::Severity::Error ? 1 : 0;
        }
        // Gets the findings out ahead of the totals, which go to stderr.
        std::cout.flush();
        // With three findings of which one is an error, this reads "1 error, 2 warnings".
        throw CommandError(std::to_string(errors) + (errors == 1 ? " error" : " errors") + ", " +
                           std::to_string(findings.size() - errors) +
                           (findings.size() - errors == 1 ? " warning" : " warnings"));
    }
}

}  // namespace

void RegisterCheckCommand(CLI::App& app, CommandContext& context) {
    CLI::App* command = app.add_subcommand(
        "check",
        "Read car packages and the roster as the installer does and report what it would skip, "
        "lose or misread, as FILE:LINE: error|warning: message");
    command->footer("Exits with 1 when there are errors; warnings alone exit with 0.");
    // Shared ownership keeps the parsed options alive: the callbacks use them after this function
    // has returned.
    auto options = std::make_shared<CheckOptions>();
    command->add_option("FILE", options->files,
                        std::string("Files to check (relative to the game folder): *") +
                            kPackageExtension +
                            " are car packages, any other name a roster. Default: every *" +
                            kPackageExtension + " and " + kRosterPath);
    command->add_flag("--json", options->json, "Print JSON");
    command->callback(
        [&context, options] { context.run = [&context, options] { Check(context, *options); }; });
}

}  // namespace gh::cli
