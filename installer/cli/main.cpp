// gearhoard-cli: the car installer's roster edits from the command line, over the same core as
// the dialog.
#include <CLI/CLI.hpp>

#include "cli/CommandError.h"
#include "cli/Commands.h"
#include "cli/Utf8Arguments.h"
#include "generated/ProjectVersion.h"

int main(int argc, char** argv) {
    using namespace gh::cli;
    Utf8Arguments arguments(argc, argv);
    UseUtf8Console();
    CLI::App app{"Lists and edits the game's opponents and car packages.", "gearhoard-cli"};
    CommandContext context;
    app.add_option_function<std::string>(
           "-C", [&context](const std::string& dir) { context.folder = PathFromArgument(dir); },
           "The game folder (default: the current folder)")
        ->type_name("DIR");
    app.set_version_flag("--version", "gearhoard-cli " GH_VERSION);
    app.require_subcommand(1);
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return "gearhoard-cli: " + std::string(error.what()) +
               "\nRun with --help for more information.\n";
    });

    RegisterListCommand(app, context);
    RegisterParseCommand(app, context);
    RegisterEditCommands(app, context);
    RegisterPreviewCommand(app, context);
    RegisterArchiveCommands(app, context);
    RegisterPrepareCommand(app, context);
    RegisterCheckCommand(app, context);
    RegisterRestoreCommand(app, context);
    // Adding downloaded cars.
    RegisterAddCommand(app, context);
    RegisterRemoveDuplicatesCommand(app, context);
    RegisterHistoryCommands(app, context);
    RegisterCarListCommands(app, context);
    RegisterNamedRosterCommands(app, context);

    try {
        app.parse(arguments.Count(), arguments.Values());
    } catch (const CLI::ParseError& error) {
        // Help and version are "errors" that end with success; every other one is a usage error.
        return app.exit(error) == 0 ? 0 : 2;
    }
    return RunReportingErrors(context.run);
}
