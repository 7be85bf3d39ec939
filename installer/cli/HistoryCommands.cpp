// The kept rosters on the command line: listing them, putting one back, and comparing rosters.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandError.h"
#include "Commands.h"
#include "ConsoleText.h"
#include "FileArgument.h"
#include "GameSession.h"
#include "fileio/FileError.h"
#include "fileio/GamePaths.h"
#include "fileio/QuotedText.h"
#include "roster/RosterDifference.h"
#include "roster/RosterFile.h"
#include "roster/RosterHistory.h"
#include "roster/WholeFile.h"

namespace gh::cli {
namespace {

constexpr std::int64_t kSecond = 1000000000;

// Times are nanoseconds since the epoch; the part below a second is dropped, so 1500000000 gives
// "1970-01-01T00:00:01Z" in UTC. Local time is written with a space and no zone.
std::string FormatTime(std::int64_t nanoseconds, bool local) {
    const std::time_t seconds = static_cast<std::time_t>(nanoseconds / kSecond);
    std::tm parts{};
#ifdef _WIN32
    // The Windows functions take the result first, the POSIX ones take the time first; both fill
    // parts instead of a shared static buffer.
    local ? localtime_s(&parts, &seconds) : gmtime_s(&parts, &seconds);
#else
    local ? localtime_r(&seconds, &parts) : gmtime_r(&seconds, &parts);
#endif
    char text[32];
    std::strftime(text, sizeof text, local ? "%Y-%m-%d %H:%M:%S" : "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// One kept roster as the history shows it. When its file cannot be read, error is set and both
// optionals stay empty; when only the current roster cannot be read, opponents is set and
// difference stays empty.
struct KeptRosterLine {
    EarlierRoster roster;
    std::optional<std::size_t> opponents;  // none when it cannot be read
    std::optional<RosterDifference> difference;
    std::string error;
};

// Reads and compares each kept roster first, then prints them all as JSON or as text, and only at
// the end fails if one could not be read. It does not load the session's own lists.
void History(const CommandContext& context, bool json) {
    GameSession session(context.folder);
    session.RequireGameFolder();
    const GameFolder& folder = session.Folder();
    // The current roster is read on its own: a package that cannot be read, or a roster that
    // cannot (when the history is most wanted), must not hide the kept ones.
    std::optional<OpponentList> current;
    try {
        current = ReadRosterFile(folder, kRosterPath);
    } catch (const FileError& error) {
        std::cerr << "gearhoard-cli: warning: " << error.Message()
                  << "; the kept rosters are not compared with it\n";
    }
    std::vector<KeptRosterLine> lines;
    bool unreadable = false;
    for (EarlierRoster& roster : RosterHistory(folder).List()) {
        KeptRosterLine line{std::move(roster), {}, {}, {}};
        try {
            const OpponentList entries = ReadRosterFile(folder, line.roster.gamePath);
            line.opponents = entries.size();
            if (current) {
                line.difference = CompareRosters(*current, entries);
            }
        } catch (const FileError& error) {
            // The failure is kept with its line so that the remaining rosters are still listed.
            line.error = error.Message();
            unreadable = true;
        }
        lines.push_back(std::move(line));
    }

    if (json) {
        nlohmann::json out = nlohmann::json::array();
        for (const KeptRosterLine& line : lines) {
            // The counts start as null, so their keys are present even for a roster that was not
            // read or compared. "replaced" is in UTC and "replacedLocal" is the same moment in
            // local time.
            nlohmann::json item = {
                {"id", line.roster.id},
                {"file", ToUtf8(line.roster.gamePath)},
                {"replaced", FormatTime(line.roster.replacedAt, false)},
                {"replacedLocal", FormatTime(line.roster.replacedAt, true)},
                {"opponents", nullptr},
                {"added", nullptr},
                {"removed", nullptr},
                {"moved", nullptr},
            };
            if (line.opponents) {
                item["opponents"] = *line.opponents;
            } else {
                item["error"] = line.error;
            }
            if (line.difference) {
                item["added"] = line.difference->added.size();
                item["removed"] = line.difference->removed.size();
                item["moved"] = line.difference->moved.size();
                item["difference"] = DescribeDifference(*line.difference);
            }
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
        // For IDs of 15 and 17 characters the width is 17, and the shorter one gets two spaces.
        for (const KeptRosterLine& line : lines) {
            width = std::max(width, line.roster.id.size());
        }
        for (const KeptRosterLine& line : lines) {
            std::cout << "  " << line.roster.id << std::string(width - line.roster.id.size(), ' ')
                      << "  " << FormatTime(line.roster.replacedAt, true);
            if (!line.opponents) {
                std::cout << "  unreadable: " << line.error << '\n';
                continue;
            }
            std::cout << "  " << *line.opponents << " opponents";
            if (line.difference) {
                std::cout << ", " << DescribeDifference(*line.difference);
            }
            std::cout << '\n';
        }
    }
    // Thrown after the output, so the readable rosters are shown and the command still ends with
    // exit code 1.
    if (unreadable) {
        throw CommandError("some kept rosters cannot be read (above)");
    }
}

// Has to be called before anything is written, because its message promises that nothing was
// changed.
EarlierRoster FindKept(const GameFolder& folder, const std::string& id) {
    if (std::optional<EarlierRoster> kept = RosterHistory(folder).Find(id)) {
        return *kept;
    }
    throw CommandError("no kept roster has the ID " + Quoted(id) +
                       " (\"gearhoard-cli history\" lists them); nothing was changed");
}

// The newest kept roster that was not kept before, if any: what a save just kept.
std::optional<std::string> NewlyKept(const GameFolder& folder, const std::set<std::string>& ids) {
    const std::vector<EarlierRoster> kept = RosterHistory(folder).List();
    // The list has the newest first, so only the front is tested: if its ID was already there, the
    // save kept nothing new.
    if (!kept.empty() && ids.count(kept.front().id) == 0) {
        return kept.front().id;
    }
    return std::nullopt;
}

}  // namespace

// Puts a kept roster back in one of two ways. If the session loads, the editor swaps it in and
// saves; if not, the kept file's bytes replace the roster file whole. Both ways report the outcome
// first and throw an error that came after saving last.
void RestoreEarlierRoster(const CommandContext& context, const std::string& id) {
    GameSession session(context.folder);
    session.RequireGameFolder();
    const GameFolder& folder = session.Folder();
    const EarlierRoster kept = FindKept(folder, id);
    // The IDs are taken before the save, since NewlyKept finds what the save kept by comparing
    // with them.
    std::set<std::string> before;
    for (const EarlierRoster& roster : RosterHistory(folder).List()) {
        before.insert(roster.id);
    }
    std::size_t opponents = 0;
    bool loaded = true;
    std::optional<FileError> afterSaving;  // the roster is in all the same
    try {
        session.Editor().Load();
    } catch (const FileError& error) {
        loaded = false;
        // What is there cannot be read whole, so it cannot be edited; its bytes are kept as they
        // are and the kept roster's go in. Read first: the rotation may remove it.
        const OpponentList entries = ReadRosterFile(folder, kept.gamePath);
        // The parse above refuses an unreadable kept roster before anything is written, and gives
        // the count to report. The bytes are read separately so that they go in unaltered.
        InputFile file = folder.Open(kept.gamePath);
        const std::string bytes = ReadWhole(file);
        std::cerr << "gearhoard-cli: warning: " << error.Message()
                  << "; the roster is kept as it is and replaced whole\n";
        RosterHistory history(folder);
        // Keep comes before the replacement, because afterwards the old bytes would be gone from
        // the roster's path.
        history.Keep();
        AtomicOutputFile roster = folder.Replace(kRosterPath);
        roster.Write(bytes);
        roster.Commit();
        try {
            // The roster is already replaced here, so a failure to rotate is held back until the
            // result has been printed.
            history.Rotate();
        } catch (const FileError& failure) {
            afterSaving = failure;
        }
        opponents = entries.size();
    }
    if (loaded) {
        // Through the session, as the dialog does: the check for another program's change holds.
        session.Editor().PutEarlierRoster(id);
        afterSaving = session.Editor().Save();
        opponents = session.Roster().Installed().size();
    }
    std::cout << "restored " << kRosterPath << " from " << kept.gamePath << " (" << opponents
              << " opponents)";
    if (const std::optional<std::string> newly = NewlyKept(folder, before)) {
        std::cout << "; the roster it replaced is kept as " << *newly;
    } else {
        std::cout << "; it held the same already";
    }
    std::cout << '\n';
    if (afterSaving) {
        throw *afterSaving;
    }
}

namespace {

// A roster named on the command line: "current", a kept roster's ID, or a file.
OpponentList ReadNamedRoster(const GameFolder& folder, const std::string& argument) {
    // "current" and the kept IDs are tried before files, so a file whose name equals one of them
    // is not reached by that name.
    if (argument == "current") {
        return ReadRosterFile(folder, kRosterPath);
    }
    if (std::optional<EarlierRoster> kept = RosterHistory(folder).Find(argument)) {
        return ReadRosterFile(folder, kept->gamePath);
    }
    const FileArgument file = ResolveFileArgument(folder, argument);
    // Checked here so that a mistyped ID gets a message naming all three accepted forms rather
    // than a plain file error.
    if (!std::filesystem::exists(file.native)) {
        throw CommandError(Quoted(argument) +
                           " is neither a kept roster (\"gearhoard-cli history\" lists them), "
                           "\"current\" nor a file");
    }
    InputFile input = file.Open();
    return ReadRosterFile(input);
}

// Needs an existing folder but does not ask for game data in it, so two roster files can be
// compared anywhere. The order of the arguments matters: a car found only in the second roster
// counts as added.
void Diff(const CommandContext& context, const std::string& from, const std::string& to) {
    GameSession session(context.folder);
    const OpponentList a = ReadNamedRoster(session.Folder(), from);
    const OpponentList b = ReadNamedRoster(session.Folder(), to);
    const RosterDifference difference = CompareRosters(a, b);
    // The pairs point to the name lists, so none is copied. The output is grouped as added,
    // removed, then moved, and three empty lists print nothing.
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
    // The flag lives in a shared pointer because it is filled at parsing and read when the command
    // runs, both after this function has returned.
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
