#include <iostream>
#include <memory>

#include "Commands.h"
#include "ConsoleText.h"
#include "EntryJson.h"
#include "GameSession.h"

namespace gh::cli {
namespace {

void PrintSection(const char* title, const OpponentList& list) {
    std::cout << title << " (" << list.size() << "):\n";
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::cout << "  " << i << "  " << ToUtf8(list[i]->m_strCar) << '\n';
    }
}

void List(const CommandContext& context, bool json) {
    GameSession session(context.folder);
    session.Load();
    const CRoster& roster = session.Roster();
    if (json) {
        Json out{{"available", ListJson(roster.Available())},
                 {"installed", ListJson(roster.Installed())}};
        std::cout << out.dump(2) << '\n';
        return;
    }
    PrintSection("Available cars", roster.Available());
    // Numbered as the roster's "// Opponent N" headers, which the edit commands take.
    PrintSection("Installed opponents", roster.Installed());
}

}  // namespace

void RegisterListCommand(CLI::App& app, CommandContext& context) {
    CLI::App* command =
        app.add_subcommand("list", "Show the available cars and the installed opponents");
    auto json = std::make_shared<bool>(false);
    command->add_flag("--json", *json, "Print JSON");
    command->callback(
        [&context, json] { context.run = [&context, json] { List(context, *json); }; });
}

}  // namespace gh::cli
