// The kept rosters on the command line: listing them, putting one back, and comparing rosters.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/CommandError.h"
#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/EditorSteps.h"
#include "cli/FileArgument.h"
#include "cli/RosterSummaryText.h"
#include "fileio/FileError.h"
#include "fileio/GamePaths.h"
#include "fileio/QuotedText.h"
#include "fileio/WallClock.h"
#include "roster/KeptRosterSummary.h"
#include "roster/RestoreRoster.h"
#include "roster/RosterDifference.h"
#include "roster/RosterFile.h"
#include "roster/RosterHistory.h"

namespace gh::cli {
namespace {

void History(const CommandContext& context, bool json) {
    RosterEditor editor(ExistingFolder(context.folder));
    RequireGameFolder(editor);
    const GameFolder& folder = editor.Folder();
    // The current roster is read on its own: a package that cannot be read, or a roster that
    // cannot (when the history is most wanted), must not hide the kept ones.
    std::optional<OpponentList> current;
    try {
        current = ReadRosterFile(folder, kRosterPath);
    } catch (const FileError& error) {
        std::cerr << "gearhoard-cli: warning: " << error.Message()
                  << "; the kept rosters are not compared with it\n";
    }
    // Without a current roster the null pointer leaves the kept ones listed but not compared.
    const std::vector<KeptRosterSummary> lines =
        SummarizeKeptRosters(folder, current ? &*current : nullptr);
    // Noted now but thrown only after the output, so an unreadable kept roster costs the exit code
    // and not the list.
    const bool unreadable = std::any_of(
        lines.begin(), lines.end(), [](const auto& line) { return !line.opponents.has_value(); });
    if (json) {
        // An empty history needs no case of its own here: it prints an empty array.
        nlohmann::json out = nlohmann::json::array();
        for (const KeptRosterSummary& line : lines) {
            nlohmann::json item = {
                {"id", line.roster.id},
                {"file", ToUtf8(line.roster.gamePath)},
                {"replaced", TimeText(line.roster.replacedAt, TimeZone::Utc)},
                {"replacedLocal", TimeText(line.roster.replacedAt, TimeZone::Local)},
            };
            AddSummaryJson(item, {line.opponents, line.difference, line.problem});
            out.push_back(std::move(item));
        }
        std::cout << out.dump(2) << '\n';
    } else if (lines.empty()) {
        std::cout << "no kept rosters: each save keeps the roster it replaces in " << kHistoryFolder
                  << '\n';
    } else {
        std::cout << "Kept rosters, newest first (local time; what putting each back would change "
                     "in the current roster):\n";
        // The IDs of more saves in one second are longer: padded, the times stand in a column.
        std::size_t width = 0;
        for (const KeptRosterSummary& line : lines) {
            width = std::max(width, line.roster.id.size());
        }
        for (const KeptRosterSummary& line : lines) {
            // With IDs of 15 and 17 characters width is 17, so the shorter ID gets 2 spaces of
            // padding; the subtraction cannot wrap below zero because width is the largest size.
            std::cout << "  " << line.roster.id << std::string(width - line.roster.id.size(), ' ')
                      << "  " << TimeText(line.roster.replacedAt, TimeZone::Local);
            std::cout << SummaryLineEnd({line.opponents, line.difference, line.problem}) << '\n';
        }
    }
    if (unreadable) {
        throw CommandError("some kept rosters cannot be read (above)");
    }
}

}  // namespace

// The message promises that nothing was changed, so callers have to look the ID up before they
// write.
KeptRoster FindKeptRoster(const GameFolder& folder, const std::string& id) {
    if (std::optional<KeptRoster> kept = RosterHistory(folder).Find(id)) {
        return *kept;
    }
    throw CommandError("no kept roster has the ID " + Quoted(id) +
                       " (\"gearhoard-cli history\" lists them); nothing was changed");
}

// Takes one of two ways. If the lists load, the kept roster goes through the editor and its Save;
// if loading throws a FileError, PutKeptRosterWhole replaces the roster instead. Both fill saved
// and opponents, so the report at the end is shared.
void RestoreKeptRoster(const CommandContext& context, const std::string& id) {
    RosterEditor editor(ExistingFolder(context.folder));
    RequireGameFolder(editor);
    const GameFolder& folder = editor.Folder();
    // Looked up before the load attempt, as the handler below already writes to the folder and
    // needs the kept roster.
    const KeptRoster kept = FindKeptRoster(folder, id);
    std::size_t opponents = 0;
    SavedRoster saved;
    bool loaded = true;
    // Covers the loading alone: an error from PutKeptRoster or Save below must reach the caller
    // and not set off the whole replacement. The loaded flag carries the outcome out of the
    // handler.
    try {
        editor.Load();
    } catch (const FileError& error) {
        loaded = false;
        // What is there cannot be read whole, so it cannot be edited: it is kept as it is and
        // the kept roster's bytes go in.
        const PutWhole put = PutKeptRosterWhole(folder, kept);
        std::cerr << "gearhoard-cli: warning: " << error.Message()
                  << "; the roster is kept as it is and replaced whole\n";
        opponents = put.opponents;
        saved = put.saved;
    }
    if (loaded) {
        // Through the roster editor, as the dialog does: the check for another program's change
        // holds.
        editor.PutKeptRoster(id);
        saved = editor.Save();
        // Counted after the put, so it is the number of restored opponents.
        opponents = editor.Roster().Installed().size();
    }
    std::cout << "restored " << kRosterPath << " from " << kept.gamePath << " (" << opponents
              << " opponents)";
    // Three endings: a kept copy is named by its ID; no copy after a failed load is reported as no
    // roster having been there; no copy after a normal save is reported as equal contents.
    if (saved.kept) {
        std::cout << "; the roster it replaced is kept as " << saved.kept->id;
    } else if (!loaded) {
        std::cout << "; there was no roster to keep";
    } else {
        std::cout << "; it held the same already";
    }
    std::cout << '\n';
    // Thrown last, after the restored line was printed, because the roster is in place by then
    // even though the command ends in failure.
    if (saved.afterSaving) {
        throw *saved.afterSaving;
    }
}

namespace {

// A roster named on the command line: "current", a kept roster's ID, or a file.
OpponentList ReadNamedRoster(const GameFolder& folder, const std::string& argument) {
    // The order settles clashes: "current" wins over a kept ID, and an ID wins over a file of the
    // same name.
    if (argument == "current") {
        return ReadRosterFile(folder, kRosterPath);
    }
    if (std::optional<KeptRoster> kept = RosterHistory(folder).Find(argument)) {
        return ReadRosterFile(folder, kept->gamePath);
    }
    const FileArgument file = ResolveFileArgument(folder, argument);
    // Tested here so that a mistyped ID gets a message naming all three choices and not a plain
    // failure to open a file.
    if (!std::filesystem::exists(file.native)) {
        throw CommandError(Quoted(argument) +
                           " is neither a kept roster (\"gearhoard-cli history\" lists them), "
                           "\"current\" nor a file");
    }
    InputFile input = file.Open();
    return ReadRosterFile(input);
}

// Reads both rosters on their own, without loading the editor's lists. Equal rosters print
// nothing, and differences do not change the exit code.
void Diff(const CommandContext& context, const std::string& from, const std::string& to) {
    RosterEditor editor(ExistingFolder(context.folder));
    const OpponentList a = ReadNamedRoster(editor.Folder(), from);
    const OpponentList b = ReadNamedRoster(editor.Folder(), to);
    const RosterDifference difference = CompareRosters(a, b);
    // Pairs each prefix with a pointer to its list, so no names are copied; the output is grouped
    // as added, removed, then moved.
    for (const auto& [prefix, names] :
         {std::pair{"+ ", &difference.added}, std::pair{"- ", &difference.removed},
          std::pair{"~ ", &difference.moved}}) {
        for (const std::string& name : *names) {
            std::cout << prefix << ToUtf8(name) << '\n';
        }
    }
}

}  // namespace

void RegisterHistoryCommands(CLI::App& app, CommandContext& context) {
    CLI::App* history =
        app.add_subcommand("history", std::string("List the rosters kept in ") + kHistoryFolder +
                                          ", newest first, each compared with the current roster");
    // The flag is read when the command runs, after this function has returned, so it cannot be a
    // plain local variable.
    auto json = std::make_shared<bool>(false);
    history->add_flag("--json", *json, "Print JSON");
    history->callback(
        [&context, json] { context.run = [&context, json] { History(context, *json); }; });

    CLI::App* diff = app.add_subcommand(
        "diff",
        "Show what differs from roster A to roster B: \"+ CAR\" added, \"- CAR\" removed, "
        "\"~ CAR\" moved");
    auto from = std::make_shared<std::string>();
    auto to = std::make_shared<std::string>();
    diff->add_option("A", *from, "A kept roster's ID, \"current\", or a roster file")->required();
    diff->add_option("B", *to, "The same")->required();
    diff->callback([&context, from, to] {
        context.run = [&context, from, to] { Diff(context, *from, *to); };
    });
}

}  // namespace gh::cli
