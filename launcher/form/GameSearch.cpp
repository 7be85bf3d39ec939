/*
 * Finds installed games by listing the folders where Wine prefixes may lie, keeping the real
 * prefixes and walking drive_c of each for the game's program. CandidatePrefixes only names
 * places; PlayersPrefixes tests them and resolves them to real paths, so FindGames searches a
 * prefix once however many ways lead to it. A program found there counts only when its folder also
 * passes IsGameFolder. Nothing is kept between calls, so each search reads the disk anew.
 */
#include "form/GameSearch.h"

#include <algorithm>
#include <string_view>

#include "fileio/HostFiles.h"

namespace launcher {

namespace {

namespace fs = std::filesystem;

// Gorvath.exe sits at most this many folders below drive_c ("C:\Program Files
// (x86)\Studio\Game\Gorvath.exe" is four folders and the program).
constexpr int kProgramDepth = 5;
// libraryfolders.vdf names a handful of libraries in a few kilobytes.
constexpr std::size_t kSteamLibraryListLimit = 1024 * 1024;

// Names compared as Windows compares them; the names looked for are ASCII.
bool SameName(const fs::path& path, std::string_view name) {
    // Only the last part of the path is compared. The four-iterator std::equal compares lengths
    // too, so "data" does not match "data2", and folding only A to Z leaves the other bytes of a
    // name as they are, whatever the locale.
    const std::string own = path.filename().string();
    return std::equal(own.begin(), own.end(), name.begin(), name.end(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

// What a shell's "FOLDER/*" names: every entry but the hidden ones.
std::vector<fs::path> Listed(const fs::path& folder) {
    std::vector<fs::path> paths;
    for (const gh::HostEntry& entry : gh::HostFolderEntries(folder)) {
        if (!entry.path.filename().string().starts_with('.')) {
            paths.push_back(entry.path);
        }
    }
    // Sorted, so the candidates come in the same order however the folder's entries are read.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Goes through the entries instead of asking for folder / name, which on a file system that tells
// case apart would miss "DATA.TWT". The kind must match too: a folder named data.twt does not
// count.
bool HoldsEntry(const fs::path& folder, std::string_view name, gh::HostEntryKind kind) {
    const std::vector<gh::HostEntry> entries = gh::HostFolderEntries(folder);
    return std::any_of(entries.begin(), entries.end(), [&](const gh::HostEntry& entry) {
        return entry.kind == kind && SameName(entry.path, name);
    });
}

// The "path" values of Steam's list of its libraries; "\\" in a value stands for "\".
std::vector<fs::path> SteamLibraries(const fs::path& list) {
    std::vector<fs::path> libraries;
    // When the read gives nothing the text is empty, the loop does not run and no library is
    // named.
    const std::string text = gh::ReadSmallHostFile(list, kSteamLibraryListLimit).value_or("");
    std::string_view rest = text;
    constexpr std::string_view kBlank = " \t\r\v\f";
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
        // On a blank line find_first_not_of gives npos; the minimum turns that into the line's own
        // size, since removing more than the view holds is undefined.
        line.remove_prefix(std::min(line.size(), line.find_first_not_of(kBlank)));
        if (!line.starts_with("\"path\"")) {
            continue;
        }
        // Six characters: the word path and its two quotes.
        line.remove_prefix(6);
        line.remove_prefix(std::min(line.size(), line.find_first_not_of(kBlank)));
        const std::size_t end = line.find_last_not_of(kBlank);
        // The size is tested first because an empty line has no front() and its `end` is npos. An
        // `end` of 0 is a lone quote, which would otherwise serve as both the opening and the
        // closing one.
        if (line.size() < 2 || line.front() != '"' || end == 0 || line[end] != '"') {
            continue;
        }
        const std::string_view quoted = line.substr(1, end - 1);
        std::string value;
        // Copies the value and skips the second backslash of each pair, so D:\\Games becomes
        // D:\Games and four in a row become two. A backslash before any other character stays as
        // it is.
        for (std::size_t i = 0; i < quoted.size(); ++i) {
            value += quoted[i];
            if (quoted[i] == '\\' && i + 1 < quoted.size() && quoted[i + 1] == '\\') {
                ++i;
            }
        }
        libraries.emplace_back(value);
    }
    return libraries;
}

// Gathers places without testing them: some may not exist, be no prefix or come twice, which
// PlayersPrefixes sorts out. The player's own prefix goes first and so stays first in the result.
std::vector<fs::path> CandidatePrefixes(const WineSurroundings& surroundings) {
    std::vector<fs::path> candidates;
    if (!surroundings.playersPrefix.empty()) {
        candidates.push_back(surroundings.playersPrefix);
    }
    const fs::path& home = surroundings.home;
    // With an empty home the paths below would be relative to the working folder, so only the
    // player's prefix is left to try.
    if (home.empty()) {
        return candidates;
    }
    candidates.push_back(home / ".wine");
    // Lutris: the prefix each game's file names, and its default games folder.
    for (const char* games : {".config/lutris/games", ".local/share/lutris/games",
                              ".var/app/net.lutris.Lutris/config/lutris/games",
                              ".var/app/net.lutris.Lutris/data/lutris/games"}) {
        std::vector<fs::path> named = LutrisPrefixes(home, home / games);
        std::sort(named.begin(), named.end());
        candidates.insert(candidates.end(), named.begin(), named.end());
    }
    // Both levels are candidates: ~/Games/A may be a prefix itself or hold one as ~/Games/A/B.
    for (const fs::path& game : Listed(home / "Games")) {
        candidates.push_back(game);
        for (const fs::path& inner : Listed(game)) {
            candidates.push_back(inner);
        }
    }
    // Bottles, as a package and as a Flatpak.
    for (const char* bottles :
         {".local/share/bottles/bottles", ".var/app/com.usebottles.bottles/data/bottles/bottles"}) {
        for (const fs::path& bottle : Listed(home / bottles)) {
            candidates.push_back(bottle);
        }
    }
    // Steam: the Proton prefix of each game in each library.
    for (const char* steam : {".local/share/Steam", ".steam/steam",
                              ".var/app/com.valvesoftware.Steam/.local/share/Steam"}) {
        // Steam's own folder is a library even when its list cannot be read. If the list names it
        // again, its prefixes come twice here.
        std::vector<fs::path> libraries{home / steam};
        for (const fs::path& listed :
             SteamLibraries(home / steam / "steamapps/libraryfolders.vdf")) {
            libraries.push_back(listed);
        }
        for (const fs::path& library : libraries) {
            for (const fs::path& game : Listed(library / "steamapps/compatdata")) {
                candidates.push_back(game / "pfx");
            }
        }
    }
    return candidates;
}

// Every Gorvath.exe below `folder`, its own folders (not links) followed down to `depth`.
void FindPrograms(const fs::path& folder, int depth, std::vector<fs::path>& programs) {
    // `depth` is 1 for drive_c itself. In drive_c/A/B/C/D the folder D is read at depth 5, so a
    // program in it is found, but the folders inside D are not entered.
    for (const gh::HostEntry& entry : gh::HostFolderEntries(folder)) {
        if (entry.kind == gh::HostEntryKind::File && SameName(entry.path, "gorvath.exe")) {
            programs.push_back(entry.path);
        } else if (entry.kind == gh::HostEntryKind::Folder && depth < kProgramDepth) {
            FindPrograms(entry.path, depth + 1, programs);
        }
    }
}

}  // namespace

// Tests the data files alone; FindGames passes it only folders in which FindPrograms has found the
// program.
bool IsGameFolder(const fs::path& folder) {
    if (HoldsEntry(folder, "data.twt", gh::HostEntryKind::File)) {
        return true;
    }
    // The loop goes on after a data folder without opponent.txt, because "data" and "DATA" can lie
    // side by side where case is told apart.
    for (const gh::HostEntry& entry : gh::HostFolderEntries(folder)) {
        if (entry.kind == gh::HostEntryKind::Folder && SameName(entry.path, "data") &&
            HoldsEntry(entry.path, "opponent.txt", gh::HostEntryKind::File)) {
            return true;
        }
    }
    return false;
}

std::vector<fs::path> PlayersPrefixes(const WineSurroundings& surroundings) {
    std::vector<fs::path> prefixes;
    for (const fs::path& candidate : CandidatePrefixes(surroundings)) {
        if (!IsWinePrefix(candidate)) {
            continue;
        }
        // Compared as real paths, so a prefix reached both directly and through a link is kept
        // once. The linear search keeps the order of the candidates.
        const fs::path real = gh::HostRealPath(candidate);
        if (std::find(prefixes.begin(), prefixes.end(), real) == prefixes.end()) {
            prefixes.push_back(real);
        }
    }
    return prefixes;
}

std::vector<FoundGame> FindGames(const WineSurroundings& surroundings) {
    std::vector<FoundGame> games;
    for (const fs::path& prefix : PlayersPrefixes(surroundings)) {
        // drive_c is looked through only when it is a folder, not a link to one elsewhere.
        const std::vector<gh::HostEntry> entries = gh::HostFolderEntries(prefix);
        const bool ownDriveC = std::any_of(entries.begin(), entries.end(), [](const auto& entry) {
            return entry.kind == gh::HostEntryKind::Folder && entry.path.filename() == "drive_c";
        });
        if (!ownDriveC) {
            continue;
        }
        std::vector<fs::path> programs;
        FindPrograms(prefix / "drive_c", 1, programs);
        for (const fs::path& program : programs) {
            if (IsGameFolder(program.parent_path())) {
                games.push_back({program.parent_path(), prefix});
            }
        }
    }
    // Orders by the whole path as text, folder first and then prefix. The path type's own order
    // goes part by part and differs: as text "/a-b" comes before "/a/b", part by part it comes
    // after.
    const auto order = [](const FoundGame& a, const FoundGame& b) {
        return std::pair(a.folder.native(), a.prefix.native()) <
               std::pair(b.folder.native(), b.prefix.native());
    };
    std::sort(games.begin(), games.end(), order);
    // std::unique drops only neighbours, so it has to follow the sort. Repeats arise when one
    // folder holds the program under two spellings, such as Gorvath.exe and GORVATH.EXE.
    games.erase(std::unique(games.begin(), games.end()), games.end());
    return games;
}

std::string FoundGamesText(const std::vector<FoundGame>& games) {
    std::string text;
    for (const FoundGame& game : games) {
        const std::string line = game.folder.string() + '\t' + game.prefix.string();
        // The one tab allowed is the separator just added; a second one must come from a path.
        if (std::count(line.begin(), line.end(), '\t') == 1 &&
            line.find('\n') == std::string::npos) {
            text += line + '\n';
        }
    }
    return text;
}

}  // namespace launcher
