/*
 * Changes the installed list by adding cars, removing opponents or moving one, then saves the
 * roster. Each command opens its own RosterEditor, loads through LoadForEditing and checks its
 * arguments against the loaded lists before the first edit, so a wrong name or number stops it
 * with the roster unedited. The roster is written by the Save at the end, but Uninstall may export
 * a package before that. Registration only stores the work in context.run, to be run after
 * parsing.
 */
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/CommandError.h"
#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/EditorSteps.h"
#include "fileio/GamePaths.h"
#include "fileio/QuotedText.h"

namespace gh::cli {
namespace {

// Turns the UTF-8 argument into a row of the available list. A name the code page cannot express
// skips the lookup and fails like an unknown one.
int AvailableRowOf(const CRoster& roster, const std::string& car) {
    const std::optional<std::string> name = ToGameText(car);
    if (const std::optional<std::size_t> row = name ? roster.AvailableRowOf(*name) : std::nullopt) {
        return static_cast<int>(*row);
    }
    throw CommandError("no available car is named \"" + car + "\"");
}

// With 3 opponents, rows 0 to 2 pass; 3 and -1 throw.
void CheckInstalledRow(int row, std::size_t count) {
    if (row < 0 || static_cast<std::size_t>(row) >= count) {
        throw CommandError("there is no installed opponent " + std::to_string(row) +
                           " (there are " + std::to_string(count) + ")");
    }
}

void Save(RosterEditor& editor) {
    // An error that came up after the roster was written is held back so that the line below can
    // still report the save; throwing it afterwards makes the command fail all the same.
    const std::optional<FileError> afterSaving = editor.Save().afterSaving;
    std::cout << "saved " << kRosterPath << " with " << editor.Roster().Installed().size()
              << " opponents\n";
    if (afterSaving) {
        throw *afterSaving;
    }
}

void Install(const CommandContext& context, const std::vector<std::string>& cars) {
    RosterEditor editor(ExistingFolder(context.folder));
    LoadForEditing(editor);
    const CRoster& roster = editor.Roster();
    // Every name is checked before the first change.
    std::vector<int> rows;
    for (const std::string& car : cars) {
        rows.push_back(AvailableRowOf(roster, car));
    }
    for (int row : rows) {
        editor.Install(static_cast<std::size_t>(row));
        // The roster reference follows the editor's changes, so the new opponent, added last, has
        // the number size - 1: with 4 installed before, it becomes opponent 4.
        std::cout << "installed " << Quoted(ToUtf8(roster.Available()[row]->m_strCar))
                  << " as opponent " << roster.Installed().size() - 1 << '\n';
    }
    Save(editor);
}

void Uninstall(const CommandContext& context, const std::vector<int>& numbers) {
    RosterEditor editor(ExistingFolder(context.folder));
    LoadForEditing(editor);
    const CRoster& roster = editor.Roster();
    // Numbers count after the earlier ones took effect; all are checked before a package is
    // written.
    std::size_t remaining = roster.Installed().size();
    for (int number : numbers) {
        // The post-decrement gives each number the count left by the ones before it. With 3
        // opponents, "2 2" fails at the second 2, as only rows 0 and 1 remain, while "0 0 0"
        // passes.
        CheckInstalledRow(number, remaining--);
    }
    for (int number : numbers) {
        // Copied before the removal, after which this row no longer holds the car.
        std::string car = roster.Installed()[number]->m_strCar;
        std::string package = editor.Uninstall(static_cast<std::size_t>(number)).package;
        std::cout << "removed opponent " << number << ' ' << Quoted(ToUtf8(car));
        if (package.empty()) {
            std::cout << " (still available)\n";
        } else {
            std::cout << " and exported it to " << Quoted(ToUtf8(package)) << '\n';
        }
    }
    Save(editor);
}

void Move(const CommandContext& context, int number, const std::string& direction) {
    RosterEditor editor(ExistingFolder(context.folder));
    LoadForEditing(editor);
    const CRoster& roster = editor.Roster();
    std::size_t count = roster.Installed().size();
    CheckInstalledRow(number, count);
    bool up = direction == "up";
    // With 3 opponents, moving 0 up or 2 down is refused here, which also lets the value() call
    // below count on a new row.
    if (up ? number == 0 : static_cast<std::size_t>(number) + 1 == count) {
        throw CommandError("opponent " + std::to_string(number) + " is already " +
                           (up ? "first" : "last"));
    }
    const auto row = static_cast<std::size_t>(number);
    const std::size_t now = (up ? editor.MoveUp(row) : editor.MoveDown(row)).value().row;
    std::cout << "moved " << Quoted(ToUtf8(roster.Installed()[now]->m_strCar)) << " from opponent "
              << number << " to " << now << '\n';
    Save(editor);
}

}  // namespace

void RegisterEditCommands(CLI::App& app, CommandContext& context) {
    CLI::App* install = app.add_subcommand(
        "install", "Add the available cars of these names to the roster, last, and save it");
    // The callbacks outlive this function, so the parsed values live in shared pointers that the
    // lambdas copy; context is held by reference and must stay alive until run is called.
    auto cars = std::make_shared<std::vector<std::string>>();
    install->add_option("CAR", *cars, "Car names, as \"list\" shows them")->required();
    install->callback(
        [&context, cars] { context.run = [&context, cars] { Install(context, *cars); }; });

    CLI::App* uninstall = app.add_subcommand(
        "uninstall",
        "Remove these installed opponents, exporting each car not available as a package, and "
        "save the roster");
    auto numbers = std::make_shared<std::vector<int>>();
    uninstall->add_option("N", *numbers, "Opponent numbers, as \"list\" shows them, one by one")
        ->required();
    uninstall->callback([&context, numbers] {
        context.run = [&context, numbers] { Uninstall(context, *numbers); };
    });

    CLI::App* move =
        app.add_subcommand("move", "Move an installed opponent one place up or down and save");
    auto number = std::make_shared<int>(0);
    auto direction = std::make_shared<std::string>();
    move->add_option("N", *number, "Opponent number, as \"list\" shows it")->required();
    move->add_option("DIRECTION", *direction, "up or down")
        ->required()
        ->check(CLI::IsMember({"up", "down"}));
    move->callback([&context, number, direction] {
        context.run = [&context, number, direction] { Move(context, *number, *direction); };
    });
}

}  // namespace gh::cli
