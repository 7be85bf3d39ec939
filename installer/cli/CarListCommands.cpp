// The installed cars as a list of names to share, and such a list made the installed roster.
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandError.h"
#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/EditorSteps.h"
#include "cli/Utf8Arguments.h"
#include "fileio/AtomicOutputFile.h"
#include "fileio/GamePaths.h"
#include "fileio/InputFile.h"
#include "fileio/QuotedText.h"
#include "roster/RosterFile.h"
#include "roster/RosterHistory.h"
#include "roster/WholeFile.h"

namespace gh::cli {
namespace {

void ExportList(const CommandContext& context, const std::filesystem::path& output) {
    RosterEditor editor(ExistingFolder(context.folder));
    RequireGameFolder(editor);
    // Only the roster is read: a package that cannot be read has no say in what is installed.
    const OpponentList installed = ReadRosterFile(editor.Folder(), kRosterPath);
    std::string text;
    for (const auto& entry : installed) {
        text += ToUtf8(entry->m_strCar);
        text += '\n';
    }
    if (output.empty()) {
        std::cout << text;
        return;
    }
    // Absolute, so that the folder synced after the rename has a name.
    AtomicOutputFile file(std::filesystem::absolute(output), GameNameOf(output));
    file.Write(text);
    file.Commit();
    std::cout << "wrote " << output.string() << ": " << installed.size() << " car names\n";
}

// The names of a list file: UTF-8 (a byte order mark allowed), LF or CR LF, blank lines and
// lines starting with "#" left out.
std::vector<std::string> NamesIn(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') {
            continue;
        }
        names.emplace_back(line);
    }
    return names;
}

void ImportList(const CommandContext& context, const std::filesystem::path& list, bool append,
                bool skipMissing) {
    InputFile input(list, GameNameOf(list));
    const std::vector<std::string> names = NamesIn(ReadWhole(input));
    RosterEditor editor(ExistingFolder(context.folder));
    LoadForEditing(editor);
    const CRoster& roster = editor.Roster();

    // Every name is looked up before the first change, as install does.
    std::vector<std::size_t> rows;
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        const std::optional<std::string> car = ToGameText(name);
        if (const std::optional<std::size_t> row =
                car ? roster.AvailableRowOf(*car) : std::nullopt) {
            rows.push_back(*row);
        } else {
            missing.push_back(name);
        }
    }
    for (const std::string& name : missing) {
        std::cerr << "gearhoard-cli: " << (skipMissing ? "warning: skipped: " : "")
                  << "no available car is named " << Quoted(name) << '\n';
    }
    if (!missing.empty() && !skipMissing) {
        throw CommandError(std::to_string(missing.size()) + " of " + std::to_string(names.size()) +
                           " cars are not available (--skip-missing leaves them out); nothing "
                           "was changed");
    }

    if (append) {
        // One by one: an edit of many rows takes each row once, and a list may name a car twice.
        for (const std::size_t row : rows) {
            editor.Install(row);
        }
    } else {
        // Nothing is exported for the cars that leave: the save keeps the roster it replaces.
        OpponentList entries;
        for (const std::size_t row : rows) {
            entries.push_back(std::make_unique<COpponent>(roster.Available()[row]->Copy()));
        }
        editor.PutInstalledList(std::move(entries));
    }
    const SavedRoster saved = editor.Save();
    const std::optional<FileError>& afterSaving = saved.afterSaving;
    std::cout << (append ? "appended " : "installed ") << rows.size() << " cars; saved "
              << kRosterPath << " with " << roster.Installed().size() << " opponents";
    if (saved.kept) {
        std::cout << "; the roster it replaced is kept as " << saved.kept->id;
    }
    std::cout << '\n';
    // Saved all the same: a script must still learn that the roster lacks some of its cars.
    if (!missing.empty()) {
        if (afterSaving) {
            std::cerr << "gearhoard-cli: " << afterSaving->Message() << '\n';
        }
        throw CommandError(std::to_string(missing.size()) + " of " + std::to_string(names.size()) +
                           " cars are not available and were left out");
    }
    if (afterSaving) {
        throw *afterSaving;
    }
}

}  // namespace

void RegisterCarListCommands(CLI::App& app, CommandContext& context) {
    CLI::App* exportList = app.add_subcommand(
        "export-list", "Write the installed cars' names, one a line (UTF-8), to share the roster");
    auto output = std::make_shared<std::filesystem::path>();
    exportList
        ->add_option_function<std::string>(
            "-o", [output](const std::string& file) { *output = PathFromArgument(file); },
            "Write to this file instead of standard output")
        ->type_name("FILE");
    exportList->callback(
        [&context, output] { context.run = [&context, output] { ExportList(context, *output); }; });

    CLI::App* importList = app.add_subcommand(
        "import-list",
        "Make the installed roster the available cars named in a list, one a line, and save it");
    auto list = std::make_shared<std::filesystem::path>();
    auto append = std::make_shared<bool>(false);
    auto skipMissing = std::make_shared<bool>(false);
    importList
        ->add_option_function<std::string>(
            "FILE", [list](const std::string& file) { *list = PathFromArgument(file); },
            "UTF-8 names as \"list\" shows them; blank lines and lines starting with # are "
            "left out")
        ->required();
    importList->add_flag("--append", *append, "Add the cars after the installed ones instead");
    importList->add_flag("--skip-missing", *skipMissing,
                         "Leave out names no package holds (each is still listed) instead of "
                         "changing nothing");
    importList->callback([&context, list, append, skipMissing] {
        context.run = [&context, list, append, skipMissing] {
            ImportList(context, *list, *append, *skipMissing);
        };
    });
}

}  // namespace gh::cli
