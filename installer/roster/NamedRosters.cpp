#include "roster/NamedRosters.h"

#include <algorithm>
#include <utility>

#include "fileio/AtomicOutputFile.h"
#include "fileio/CaseFold.h"
#include "fileio/CodePage.h"
#include "fileio/FileError.h"
#include "fileio/GameFileName.h"
#include "roster/KeptRosterSummary.h"
#include "roster/RosterFile.h"
#include "roster/RosterFormat.h"

namespace gh {
namespace {

constexpr std::string_view kSuffix = ".txt";
// Noted after the count, so the count line reads "12 // roster name: NAME". Readers of the count
// take the number and stop there; the name may hold "//" itself, as the first one starts the note.
constexpr std::string_view kNameNote = "roster name: ";

std::string Quoted(std::string_view name) {
    return "\"" + Windows1252ToUtf8(name) + "\"";
}

// Why `name` cannot name a roster; empty when it can.
std::string NameFault(std::string_view name) {
    if (name.empty()) {
        return "a roster's name cannot be empty";
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControlByte(c)) {
            return "a roster's name cannot hold control characters";
        }
        // The code page leaves these undefined: no character of the game's text.
        if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) {
            return "a roster's name must be text the game's code page holds";
        }
    }
    return {};
}

void RefuseBadName(std::string_view name) {
    if (const std::string fault = NameFault(name); !fault.empty()) {
        throw FileError(FileCause::Refused, 0, std::string(name), "keep a roster named", fault);
    }
}

std::optional<std::string> NameNoted(std::string_view countLine) {
    const std::size_t comment = countLine.find("//");
    if (comment == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view note = countLine.substr(comment + 2);
    if (!note.starts_with(' ')) {
        return std::nullopt;
    }
    note.remove_prefix(1);
    if (!note.starts_with(kNameNote) || note.size() == kNameNote.size()) {
        return std::nullopt;
    }
    return std::string(note.substr(kNameNote.size()));
}

std::string NoteOf(std::string_view name) {
    return std::string(kNameNote) + std::string(name);
}

// A file of the folder as a named roster: named by its note, or else by its file name, so that a
// roster put there by hand is one too.
NamedRoster Unread(const std::string& fileName) {
    return {fileName.substr(0, fileName.size() - kSuffix.size()),
            JoinGamePath(kNamedRostersFolder, fileName)};
}

std::vector<NamedRoster> Scan(const GameFolder& folder) {
    std::vector<NamedRoster> rosters;
    if (!folder.IsDirectory(kNamedRostersFolder)) {
        return rosters;
    }
    for (const std::string& fileName : folder.FindFiles(kNamedRostersFolder, kSuffix)) {
        NamedRoster roster = Unread(fileName);
        try {
            InputFile file = folder.Open(roster.gamePath);
            if (std::optional<std::string> name = NameNoted(SkipCountLine(file))) {
                roster.name = std::move(*name);
            }
        } catch (const FileError&) {
            // Listed under its file name; reading it whole says what is wrong.
        }
        rosters.push_back(std::move(roster));
    }
    return rosters;
}

const NamedRoster* FindIn(const std::vector<NamedRoster>& rosters, std::string_view name) {
    const auto found = std::find_if(rosters.begin(), rosters.end(),
                                    [name](const NamedRoster& r) { return r.name == name; });
    return found == rosters.end() ? nullptr : &*found;
}

[[noreturn]] void RefuseMissing(std::string_view name) {
    throw FileError(FileCause::NotFound, 0, std::string(name), "find the roster named",
                    "no roster is kept under that name");
}

// The first of "NAME.txt", "NAME (2).txt", ... (NAME mended as a package's name is) that no entry
// of the folder holds in any letter case; `own` (a file name) does not count as taken.
std::string FreeGamePath(const GameFolder& folder, std::string_view name,
                         std::string_view own = {}) {
    std::vector<std::string> taken;
    if (folder.IsDirectory(kNamedRostersFolder)) {
        taken = folder.FindEntries(kNamedRostersFolder);
    }
    const std::string stem = MendGameFileName(name);
    for (long number = 1;; ++number) {
        std::string fileName = stem;
        if (number >= 2) {
            fileName += " (" + std::to_string(number) + ")";
        }
        fileName += kSuffix;
        const bool isOwn = !own.empty() && EqualsIgnoringCase(fileName, own);
        if (isOwn || std::none_of(taken.begin(), taken.end(), [&fileName](const std::string& t) {
                return EqualsIgnoringCase(t, fileName);
            })) {
            return JoinGamePath(kNamedRostersFolder, fileName);
        }
    }
}

std::string FileNameOf(std::string_view gamePath) {
    return std::string(gamePath.substr(gamePath.rfind('\\') + 1));
}

std::string BytesOf(const GameFolder& folder, std::string_view gamePath) {
    InputFile file = folder.Open(gamePath);
    std::string bytes;
    while (file.Read(bytes, 64 * 1024) != 0) {
    }
    return bytes;
}

// Writes `bytes` as `gamePath`, durably: in place of what is there (Replace), or under a name
// found free, which a file another program puts there meanwhile keeps (NewName).
void Write(const GameFolder& folder, const std::string& gamePath, std::string_view bytes,
           AtomicOutputFile::Placement placement) {
    AtomicOutputFile file(folder.Resolve(gamePath), gamePath, placement);
    file.Write(bytes);
    file.Commit();
}

void KeepInHistory(const GameFolder& folder, const std::string& gamePath,
                   std::optional<KeptRoster>* kept = nullptr) {
    RosterHistory history(folder);
    std::optional<KeptRoster> roster = history.Keep(gamePath);
    if (!roster) {
        throw FileError(FileCause::NotFound, 0, gamePath, "keep",
                        "it was removed meanwhile, by another program");
    }
    if (kept) {
        *kept = std::move(roster);
    }
}

}  // namespace

NamedRosters::NamedRosters(const GameFolder& folder) : folder_(folder) {}

std::vector<NamedRosterSummary> NamedRosters::List(const OpponentList* current) const {
    std::vector<NamedRosterSummary> summaries;
    if (!folder_.IsDirectory(kNamedRostersFolder)) {
        return summaries;
    }
    for (const std::string& fileName : folder_.FindFiles(kNamedRostersFolder, kSuffix)) {
        NamedRosterSummary summary;
        summary.roster = Unread(fileName);
        // One read for the name and the entries; the name is on the count line, read first.
        std::string countLine;
        SummarizeRoster(
            summary,
            [&] {
                InputFile file = folder_.Open(summary.roster.gamePath);
                return ReadRosterFile(file, countLine);
            },
            current);
        if (std::optional<std::string> name = NameNoted(countLine)) {
            summary.roster.name = std::move(*name);
        }
        summaries.push_back(std::move(summary));
    }
    std::stable_sort(summaries.begin(), summaries.end(), [](const auto& a, const auto& b) {
        return LessIgnoringCaseThenBytes(a.roster.name, b.roster.name);
    });
    return summaries;
}

std::optional<NamedRoster> NamedRosters::Find(std::string_view name) const {
    std::vector<NamedRoster> rosters = Scan(folder_);
    if (const NamedRoster* found = FindIn(rosters, name)) {
        return *found;
    }
    return std::nullopt;
}

NamedRoster NamedRosters::Get(std::string_view name) const {
    std::optional<NamedRoster> found = Find(name);
    if (!found) {
        RefuseMissing(name);
    }
    return std::move(*found);
}

OpponentList NamedRosters::Read(const NamedRoster& roster,
                                const PreviewLookup& previewLookup) const {
    return ReadRosterFile(folder_, roster.gamePath, previewLookup);
}

NamedRoster NamedRosters::Save(std::string_view name, const OpponentList& entries,
                               WhenTaken whenTaken) {
    RefuseBadName(name);
    const std::string bytes = FormatRoster(entries, NoteOf(name));
    const std::vector<NamedRoster> rosters = Scan(folder_);
    if (const NamedRoster* taken = FindIn(rosters, name)) {
        if (whenTaken == WhenTaken::Refuse) {
            throw FileError(FileCause::Refused, 0, taken->gamePath, "keep the roster as",
                            "a roster named " + Quoted(name) +
                                " is kept there already; replace it to keep this one instead");
        }
        if (BytesOf(folder_, taken->gamePath) == bytes) {
            return *taken;
        }
        KeepInHistory(folder_, taken->gamePath);
        Write(folder_, taken->gamePath, bytes, AtomicOutputFile::Placement::Replace);
        return *taken;
    }
    folder_.MakeDirectories(kNamedRostersFolder);
    NamedRoster saved{std::string(name), FreeGamePath(folder_, name)};
    Write(folder_, saved.gamePath, bytes, AtomicOutputFile::Placement::NewName);
    return saved;
}

NamedRoster NamedRosters::SaveFromKept(std::string_view name, const KeptRoster& kept,
                                       WhenTaken whenTaken) {
    // Read whole first: a kept roster that is cut keeps nothing under the name.
    return Save(name, ReadRosterFile(folder_, kept.gamePath), whenTaken);
}

NamedRoster NamedRosters::Rename(std::string_view from, std::string_view to) {
    RefuseBadName(to);
    const std::vector<NamedRoster> rosters = Scan(folder_);
    const NamedRoster* renamed = FindIn(rosters, from);
    if (!renamed) {
        RefuseMissing(from);
    }
    if (from == to) {
        return *renamed;
    }
    if (const NamedRoster* taken = FindIn(rosters, to)) {
        throw FileError(FileCause::Refused, 0, taken->gamePath, "rename the roster to",
                        "a roster named " + Quoted(to) + " is kept there already");
    }
    const std::string bytes = FormatRoster(Read(*renamed), NoteOf(to));
    const std::string ownFile = FileNameOf(renamed->gamePath);
    NamedRoster result{std::string(to), FreeGamePath(folder_, to, ownFile)};
    if (EqualsIgnoringCase(FileNameOf(result.gamePath), ownFile)) {
        // The same file in any letter case: renamed in place, under the file name it has.
        result.gamePath = renamed->gamePath;
        Write(folder_, result.gamePath, bytes, AtomicOutputFile::Placement::Replace);
        return result;
    }
    // The new file first: a crash in between leaves the roster under both names, never under none.
    Write(folder_, result.gamePath, bytes, AtomicOutputFile::Placement::NewName);
    folder_.Remove(renamed->gamePath);
    return result;
}

KeptRoster NamedRosters::Delete(std::string_view name) {
    const std::vector<NamedRoster> rosters = Scan(folder_);
    const NamedRoster* deleted = FindIn(rosters, name);
    if (!deleted) {
        RefuseMissing(name);
    }
    std::optional<KeptRoster> kept;
    // Not rotated here: the history goes down to its length at the next save, as it does after
    // every save, so that keeping a roster aside never takes out another one.
    KeepInHistory(folder_, deleted->gamePath, &kept);
    folder_.Remove(deleted->gamePath);
    return std::move(*kept);
}

}  // namespace gh
