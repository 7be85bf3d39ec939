/*
 * Lists or extracts the members of a .TWT archive through `archive list` and `archive extract`.
 * Parsing only stores the arguments and sets context.run, which later calls List or Extract. Both
 * open the archive relative to the game folder and read its directory first: List prints that
 * directory as text or JSON, while Extract uses it to measure progress and then unpacks. Member
 * names go to standard output and the progress line to standard error, so redirected output holds
 * no progress text.
 */
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/ProgressLine.h"
#include "cli/Utf8Arguments.h"
#include "fileio/Directories.h"
#include "fileio/FileError.h"
#include "fileio/QuotedText.h"
#include "gamedata/TwtArchive.h"

namespace gh::cli {
namespace {

// A member name on one line of text: UTF-8, with control bytes and the backslash escaped, so a
// name can neither break the line nor pass for another.
std::string LineText(const std::string& gameText) {
    return EscapedText(ToUtf8(gameText), "\\");
}

// Paths on the command line are native, relative to the game folder like everything else.
void OpenArchive(TwtArchive& archive, const CommandContext& context, const std::string& file) {
    archive.Open(context.folder / PathFromArgument(file), GameNameOf(file));
}

void List(const CommandContext& context, const std::string& file, bool json) {
    TwtArchive archive;
    OpenArchive(archive, context, file);
    TwtArchive::Directory directory = archive.ReadDirectory();
    if (json) {
        // Starts as an array, so an archive without members prints [] and not null; the ordered
        // type keeps name, offset and size in that order.
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const TwtArchive::Member& member : directory.members) {
            // No LineText here: dump escapes control bytes and backslashes itself, but it throws
            // on strings that are not UTF-8, hence ToUtf8.
            out.push_back(
                {{"name", ToUtf8(member.name)}, {"offset", member.offset}, {"size", member.size}});
        }
        std::cout << out.dump(2) << '\n';
    } else {
        for (const TwtArchive::Member& member : directory.members) {
            std::cout << LineText(member.name) << '\t' << member.offset << '\t' << member.size
                      << '\n';
        }
    }
    // What the walk reached is shown; the damage still fails the command.
    if (directory.damage) {
        // Sends the listing out before the exception, so that an error message printed later
        // follows it.
        std::cout.flush();
        throw *directory.damage;
    }
}

void Extract(const CommandContext& context, const std::string& file, const std::string& target) {
    TwtArchive archive;
    OpenArchive(archive, context, file);
    // An absolute target replaces the game folder here, as the path operator / drops its left side
    // then.
    const std::filesystem::path directory = context.folder / PathFromArgument(target);
    MakeDirectories(directory, GameNameOf(target));
    ProgressLine line = ProgressLine::OnStandardError();
    UnpackProgressCounter counter(archive.ReadDirectory());
    const std::string label = "extracting " + file;
    line.Show(ProgressText(label, counter.Progress()));
    // The two streams may share a terminal, so the first callback clears the progress line before
    // printing a name and draws it again after. Only the second moves the counter on, by the
    // member it is given.
    const std::size_t count = archive.UnpackAll(
        GameFolder(directory), "",
        [&](const TwtArchive::Member& member) {
            line.Clear();
            std::cout << LineText(member.name) << '\n';
            line.Show(ProgressText(label, counter.Progress()));
        },
        [&](const TwtArchive::Member& member) {
            line.Show(ProgressText(label, counter.Written(member)));
        });
    // Without this the summary could land on the same terminal line as the last progress text.
    line.Clear();
    std::cout << "extracted " << count << (count == 1 ? " file" : " files") << " into " << target
              << '\n';
}

}  // namespace

void RegisterArchiveCommands(CLI::App& app, CommandContext& context) {
    CLI::App* archive = app.add_subcommand("archive", "Look into the game's .TWT archives");
    // Exactly one subcommand must follow: `archive` alone is a usage error.
    archive->require_subcommand(1);

    CLI::App* list = archive->add_subcommand(
        "list", "One member a line: name, offset of its data in the file, size");
    // On the heap because CLI11 writes to these when it parses, after this function has returned.
    // The callback and context.run copy the pointers, which keeps the values alive until List
    // reads them.
    auto listFile = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    list->add_option("FILE", *listFile, "The archive")->required();
    list->add_flag("--json", *json, "Print JSON");
    list->callback([&context, listFile, json] {
        context.run = [&context, listFile, json] { List(context, *listFile, *json); };
    });

    CLI::App* extract = archive->add_subcommand(
        "extract", "Write every member as a file into a folder, which is created when missing");
    auto extractFile = std::make_shared<std::string>();
    auto target = std::make_shared<std::string>();
    extract->add_option("FILE", *extractFile, "The archive")->required();
    extract->add_option("DIR", *target, "The folder")->required();
    // The context is captured by reference, so it must outlive both the parsing and the run.
    extract->callback([&context, extractFile, target] {
        context.run = [&context, extractFile, target] { Extract(context, *extractFile, *target); };
    });
}

}  // namespace gh::cli
