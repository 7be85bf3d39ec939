// The rosters kept under names on the command line: listing them, keeping one, putting one in
// place, renaming and deleting them.
#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/CommandError.h"
#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/EditorSteps.h"
#include "cli/RosterSummaryText.h"
#include "fileio/FileError.h"
#include "fileio/GamePaths.h"
#include "fileio/QuotedText.h"
#include "roster/NamedRosters.h"
#include "roster/RosterDifference.h"
#include "roster/RosterFile.h"
#include "roster/RosterHistory.h"

namespace gh::cli {
namespace {

// A name from the command line (UTF-8) as the game's text.
std::string GameTextOfName(const std::string& utf8) {
    // The save, use, rename and delete commands all convert their names here before they open the
    // folder, which is why the message can say that nothing was changed.
    if (std::optional<std::string> name = ToGameText(utf8)) {
        return *name;
    }
    throw CommandError("the name " + Quoted(utf8) +
                       " holds a character the game's code page lacks, so no roster can be kept "
                       "under it; nothing was changed");
}

// The current roster, read on its own: a package that cannot be read has no say in it.
std::optional<OpponentList> CurrentRoster(const GameFolder& folder) {
    try {
        return ReadRosterFile(folder, kRosterPath);
    } catch (const FileError& error) {
        // The warning goes to standard error, so the JSON that List() prints on standard output
        // still parses. Only a FileError is turned into "no current roster"; other exceptions end
        // the command.
        std::cerr << "gearhoard-cli: warning: " << error.Message()
                  << "; the named rosters are not compared with it\n";
        return std::nullopt;
    }
}

// Prints the whole list first and fails last: one unreadable roster neither hides the others nor
// lets the command succeed. Both output forms are built from the same opponents, difference and
// problem of each line.
void List(const CommandContext& context, bool json) {
    RosterEditor editor(ExistingFolder(context.folder));
    RequireGameFolder(editor);
    const GameFolder& folder = editor.Folder();
    // `current` has to outlive the call below, which takes a pointer into it. When the roster
    // could not be read the pointer is null, and the named rosters are still listed.
    const std::optional<OpponentList> current = CurrentRoster(folder);
    const std::vector<NamedRosterSummary> lines =
        NamedRosters(folder).List(current ? &*current : nullptr);
    // A line without an opponent count stands for a roster that could not be read. With three
    // rosters of which one has no count, all three are printed and the throw at the end follows.
    const bool unreadable = std::any_of(
        lines.begin(), lines.end(), [](const auto& line) { return !line.opponents.has_value(); });
    // Tested before the empty case, so that --json with no named rosters prints an empty array and
    // not the hint meant for people.
    if (json) {
        nlohmann::json out = nlohmann::json::array();
        for (const NamedRosterSummary& line : lines) {
            // The names are in the game's code page, and the JSON library throws on strings that
            // are not valid UTF-8 when it dumps them, so both are converted first.
            nlohmann::json item = {
                {"name", ToUtf8(line.roster.name)},
                {"file", ToUtf8(line.roster.gamePath)},
            };
            AddSummaryJson(item, {line.opponents, line.difference, line.problem});
            out.push_back(std::move(item));
        }
        std::cout << out.dump(2) << '\n';
    } else if (lines.empty()) {
        std::cout << "no named rosters: \"gearhoard-cli save-roster NAME\" keeps the current "
                     "roster in "
                  << kNamedRostersFolder << " under a name\n";
    } else {
        std::cout << "Named rosters (what putting each in place would change in the current "
                     "roster):\n";
        for (const NamedRosterSummary& line : lines) {
            std::cout << "  " << Quoted(ToUtf8(line.roster.name));
            std::cout << SummaryLineEnd({line.opponents, line.difference, line.problem}) << '\n';
        }
    }
    if (unreadable) {
        throw CommandError("some named rosters cannot be read (above)");
    }
}

// An empty `from` means the current roster, otherwise it is the ID of a kept one. The name is
// converted and, without `replace`, checked for being taken before either source is read.
void SaveNamed(const CommandContext& context, const std::string& utf8Name, bool replace,
               const std::string& from) {
    const std::string name = GameTextOfName(utf8Name);
    RosterEditor editor(ExistingFolder(context.folder));
    RequireGameFolder(editor);
    const GameFolder& folder = editor.Folder();
    NamedRosters rosters(folder);
    if (!replace) {
        // This lookup is here for its message, which names the file in the way and the flag that
        // replaces it. The save below is still told to refuse a taken name, which covers a roster
        // that appears under it between the two steps.
        if (const std::optional<NamedRoster> taken = rosters.Find(name)) {
            throw CommandError("a roster named " + Quoted(utf8Name) + " is kept already, as " +
                               ToUtf8(taken->gamePath) + " (--replace replaces it, keeping it in " +
                               kHistoryFolder + "); nothing was changed");
        }
    }
    const auto whenTaken =
        replace ? NamedRosters::WhenTaken::Replace : NamedRosters::WhenTaken::Refuse;
    // Filled in through the pointer given to the save; it stays empty unless a roster was
    // replaced, and then the last part of the report is left out.
    std::optional<KeptRoster> replaced;
    NamedRoster saved;
    std::string what;
    if (from.empty()) {
        // The roster as it is on the disk; one cut short fails here, keeping nothing.
        saved = rosters.Save(name, ReadRosterFile(folder, kRosterPath), whenTaken, &replaced);
        what = "the current roster";
    } else {
        // The kept roster is looked up as an argument, thus before SaveFromKept() starts: an ID
        // that makes the lookup throw leaves the name as it was.
        saved = rosters.SaveFromKept(name, FindKeptRoster(folder, from), whenTaken, &replaced);
        what = "kept roster " + from;
    }
    // Counted from the named roster just saved, so both sources are reported alike. If this read
    // throws, the save has already been made but its success line is not printed.
    const std::size_t opponents = rosters.Read(saved).size();
    std::cout << "saved " << what << " (" << opponents << " opponents) as " << Quoted(utf8Name)
              << " in " << ToUtf8(saved.gamePath);
    if (replaced) {
        std::cout << "; the roster it replaced is kept as " << replaced->id;
    }
    std::cout << '\n';
}

void UseNamed(const CommandContext& context, const std::string& utf8Name) {
    const std::string name = GameTextOfName(utf8Name);
    RosterEditor editor(ExistingFolder(context.folder));
    RequireGameFolder(editor);
    // Looked up first: a name that is not there changes nothing, not even the first use's
    // preparation.
    NamedRosters(editor.Folder()).Get(name);
    LoadForEditing(editor);
    // Through the roster editor, as the dialog does: one save, which keeps the roster it replaces
    // and refuses when another program changed it since the load.
    editor.PutNamedRoster(name);
    // The result tells two things apart: `kept`, the roster that was replaced, if there was one to
    // keep, and `afterSaving`, an error that came up although the save itself was made.
    const SavedRoster saved = editor.Save();
    std::cout << "put " << Quoted(utf8Name) << " in place: saved " << kRosterPath << " with "
              << editor.Roster().Installed().size() << " opponents";
    if (saved.kept) {
        std::cout << "; the roster it replaced is kept as " << saved.kept->id;
    } else {
        std::cout << "; it held the same already";
    }
    std::cout << '\n';
    // Thrown only after the line above is complete, so the user reads that the roster is in place
    // before the error, and the command still ends as failed.
    if (saved.afterSaving) {
        throw *saved.afterSaving;
    }
}

void RenameNamed(const CommandContext& context, const std::string& from, const std::string& to) {
    // Both names are converted before the folder is opened, so a new name the code page cannot
    // spell stops the command while the old one is still in place.
    const std::string oldName = GameTextOfName(from);
    const std::string newName = GameTextOfName(to);
    RosterEditor editor(ExistingFolder(context.folder));
    RequireGameFolder(editor);
    const NamedRoster renamed = NamedRosters(editor.Folder()).Rename(oldName, newName);
    std::cout << "renamed " << Quoted(from) << " to " << Quoted(to) << " in "
              << ToUtf8(renamed.gamePath) << '\n';
}

void DeleteNamed(const CommandContext& context, const std::string& utf8Name) {
    const std::string name = GameTextOfName(utf8Name);
    RosterEditor editor(ExistingFolder(context.folder));
    RequireGameFolder(editor);
    // The ID that Delete() returns is printed twice, the second time inside a command that can be
    // typed as shown. There it becomes the `from` of SaveNamed(), and NAME may be the old name or
    // another.
    const KeptRoster kept = NamedRosters(editor.Folder()).Delete(name);
    std::cout << "deleted " << Quoted(utf8Name) << "; it is kept in " << kHistoryFolder << " as "
              << kept.id << ": \"gearhoard-cli save-roster NAME --from " << kept.id
              << "\" brings it back\n";
}

}  // namespace

// Parsing does no work by itself: each callback only stores a function in `context.run`, to be
// called later. The callbacks hold `context` by reference, so it must outlive both the app and
// that stored function.
void RegisterNamedRosterCommands(CLI::App& app, CommandContext& context) {
    CLI::App* list = app.add_subcommand(
        "rosters", std::string("List the rosters kept under names in ") + kNamedRostersFolder +
                       ", each compared with the current roster");
    // CLI11 writes the parsed value through a reference after this function has returned, so a
    // local variable would be gone by then. The callback's copy of the pointer keeps the value
    // alive; the other commands' options are held in the same way.
    auto json = std::make_shared<bool>(false);
    list->add_flag("--json", *json, "Print JSON");
    list->callback([&context, json] { context.run = [&context, json] { List(context, *json); }; });

    CLI::App* save = app.add_subcommand(
        "save-roster", "Keep the current roster (or a kept one) under a name, never rotated out");
    auto saveName = std::make_shared<std::string>();
    auto replace = std::make_shared<bool>(false);
    auto from = std::make_shared<std::string>();
    save->add_option("NAME", *saveName, "The name (any text the game's code page holds)")
        ->required();
    save->add_flag("--replace", *replace,
                   std::string("Replace a roster of that name, keeping it in ") + kHistoryFolder);
    // Without this option the string stays empty, which SaveNamed() takes as the current roster.
    save->add_option("--from", *from,
                     std::string("Keep the roster kept in ") + kHistoryFolder +
                         " under this ID (see \"history\") instead of the current one")
        ->type_name("ID");
    save->callback([&context, saveName, replace, from] {
        // The stored function has its own copies of the pointers and reads the values only when it
        // runs, after parsing has filled them.
        context.run = [&context, saveName, replace, from] {
            SaveNamed(context, *saveName, *replace, *from);
        };
    });

    CLI::App* use = app.add_subcommand(
        "use-roster",
        "Put a named roster in place of the installed roster and save it, keeping "
        "the roster it replaces in the history");
    auto useName = std::make_shared<std::string>();
    use->add_option("NAME", *useName, "The named roster (exactly, letter case included)")
        ->required();
    use->callback([&context, useName] {
        context.run = [&context, useName] { UseNamed(context, *useName); };
    });

    CLI::App* rename = app.add_subcommand("rename-roster", "Give a named roster another name");
    auto oldName = std::make_shared<std::string>();
    auto newName = std::make_shared<std::string>();
    // Positional arguments are filled in the order they are added, so OLD has to come before NEW.
    // The other way round, "rename-roster a b" would rename b to a.
    rename->add_option("OLD", *oldName, "The named roster")->required();
    rename->add_option("NEW", *newName, "Its new name, which no other roster has")->required();
    rename->callback([&context, oldName, newName] {
        context.run = [&context, oldName, newName] { RenameNamed(context, *oldName, *newName); };
    });

    CLI::App* remove = app.add_subcommand(
        "delete-roster", std::string("Delete a named roster, keeping it in ") + kHistoryFolder +
                             " so that \"save-roster NAME --from ID\" brings it back");
    auto deleteName = std::make_shared<std::string>();
    remove->add_option("NAME", *deleteName, "The named roster")->required();
    remove->callback([&context, deleteName] {
        context.run = [&context, deleteName] { DeleteNamed(context, *deleteName); };
    });
}

}  // namespace gh::cli
