#include <iostream>
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/EditorSteps.h"
#include "cli/EntryJson.h"
#include "fileio/FileError.h"

namespace gh::cli {
namespace {

void PrintSection(const char* title, const OpponentList& list) {
    std::cout << title << " (" << list.size() << "):\n";
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::cout << "  " << i << "  " << ToUtf8(list[i]->m_strCar) << '\n';
    }
}

// One list as the value of a member of the outer object, as dump(2) of the whole would write it.
void PrintListJson(const OpponentList& list) {
    if (list.empty()) {
        std::cout << "[]";
        return;
    }
    std::cout << "[\n";
    std::string indented;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string entry = EntryJson(*list[i]).dump(2);
        indented.assign("    ");
        for (char c : entry) {
            indented += c;
            if (c == '\n') {
                indented += "    ";
            }
        }
        indented += i + 1 < list.size() ? ",\n" : "\n";
        std::cout << indented;
    }
    std::cout << "  ]";
}

// The same bytes as dump(2) of {"available": [...], "installed": [...]}, written an entry at a
// time: a collection of thousands of cars is not held a second time as a JSON tree.
void PrintListsJson(const CRoster& roster) {
    std::cout << "{\n  \"available\": ";
    PrintListJson(roster.Available());
    std::cout << ",\n  \"installed\": ";
    PrintListJson(roster.Installed());
    std::cout << "\n}\n";
}

void Print(const CRoster& roster, bool json) {
    if (json) {
        PrintListsJson(roster);
        return;
    }
    PrintSection("Available cars", roster.Available());
    // Numbered as the roster's "// Opponent N" headers, which the edit commands take.
    PrintSection("Installed opponents", roster.Installed());
}

void List(const CommandContext& context, bool json) {
    RosterEditor editor(ExistingFolder(context.folder));
    try {
        LoadLists(editor);
    } catch (const FileError&) {
        // A cut roster is shown as far as it goes; the error then says where it is cut.
        if (!editor.Roster().Cut()) {
            throw;
        }
        Print(editor.Roster(), json);
        throw;
    }
    Print(editor.Roster(), json);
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
