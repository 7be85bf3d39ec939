/*
 * Reads the opponent entries of one file and prints them as text or JSON without changing
 * anything. Registration binds the options and stores a function that runs the parse later. That
 * run opens the file, skips the count line if asked, collects entries until the parser returns
 * none, and only then prints, so an error while parsing leaves no partial list on standard output.
 */
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/EditorSteps.h"
#include "cli/EntryJson.h"
#include "cli/FileArgument.h"
#include "roster/OpponentParser.h"
#include "roster/RosterFormat.h"

namespace gh::cli {
namespace {

struct ParseOptions {
    std::string file;
    bool roster = false;
    bool json = false;
};

// Splits at CR LF, after conversion to UTF-8. For "a\r\nb" the first line ends at 1 and the next
// starts at 3; the second ends at the size, 4, and `start` becomes 6, which ends the loop. A
// closing CR LF adds no blank line, and empty text prints nothing.
void PrintIndented(std::string_view gameText) {
    std::string text = ToUtf8(gameText);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::cout << "    " << text.substr(start, end - start) << '\n';
        start = end + 2;
    }
}

void PrintEntry(std::size_t index, const COpponent& entry) {
    std::cout << "[" << index << "] " << ToUtf8(entry.m_strCar) << '\n';
    // An image index of -1 marks an entry for which no picture was found.
    std::cout << "  image name: " << ToUtf8(entry.m_strImageName)
              << (entry.m_nImage != -1 ? " (picture)" : " (no picture)") << '\n';
    std::cout << "  summary:\n";
    PrintIndented(entry.m_strSummary);
    std::cout << "  text:\n";
    PrintIndented(entry.m_strText);
}

void Parse(const CommandContext& context, const ParseOptions& options) {
    RosterEditor editor(ExistingFolder(context.folder));
    InputFile file = ResolveFileArgument(editor.Folder(), options.file).Open();
    // Skipping moves the same open file forward, so the first ParseOpponent() call begins after
    // the count line.
    if (options.roster) {
        SkipCountLine(file);
    }
    OpponentList entries;
    while (auto entry = ParseOpponent(file, PreviewLookupOf(editor))) {
        entries.push_back(std::move(entry));
    }
    if (options.json) {
        Json out = Json::array();
        for (const auto& entry : entries) {
            out.push_back(ParsedEntryJson(*entry));
        }
        std::cout << out.dump(2) << '\n';
        return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        PrintEntry(i, *entries[i]);
    }
}

}  // namespace

void RegisterParseCommand(CLI::App& app, CommandContext& context) {
    CLI::App* command =
        app.add_subcommand("parse", "Show the opponent entries of a roster or car package file");
    auto options = std::make_shared<ParseOptions>();
    command->add_option("FILE", options->file, "The file (relative to the game folder)")
        ->required();
    command->add_flag("--roster", options->roster, "Skip the count line first, as for the roster");
    command->add_flag("--json", options->json, "Print JSON");
    command->callback(
        [&context, options] { context.run = [&context, options] { Parse(context, *options); }; });
}

}  // namespace gh::cli
