/*
 * Chooses the Wine prefix and the Wine that run a game folder's Windows programs, and reads
 * Lutris' game files to do so. ChooseWine takes the player's prefix or else the nearest one around
 * the game folder, then asks LutrisWine for the runner of a game made in that prefix.
 * ReadLutrisGame serves both that lookup and LutrisPrefixes, which lists prefixes for the game
 * search. A part that is not found stays empty, which leaves it to the system.
 */
#include "form/WinePrefix.h"

#include <string>
#include <string_view>

#include "fileio/HostFiles.h"

namespace launcher {

namespace {

namespace fs = std::filesystem;

// Lutris writes a few hundred bytes per game; anything far larger is not one of its files.
constexpr std::size_t kLutrisFileLimit = 1024 * 1024;

// The carriage return counts as blank, so files with Windows line ends read the same. Text of
// blanks alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Takes off one matching pair of quotes. The size test keeps a lone quote from being both ends;
// escapes inside the quotes are left as written.
std::string Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return std::string(value.substr(1, value.size() - 2));
    }
    return std::string(value);
}

// Only "~" and "~/..." are expanded; a form such as "~name" is returned as it stands.
fs::path Expanded(const std::string& value, const fs::path& home) {
    if (value == "~") {
        return home;
    }
    if (value.starts_with("~/")) {
        return home / value.substr(2);
    }
    return value;
}

// The two values of a Lutris game file the launcher needs. The files are machine-written YAML:
// a section is a line without indent ("game:"), its keys are indented below it.
struct LutrisGame {
    std::string prefix;
    std::string wineVersion;
};

// Reads line by line, remembering the last section seen: "game:" followed by an indented "prefix:
// ~/Games/A" sets the prefix to "~/Games/A". The depth of the indent is not looked at, and of a
// repeated key the last value stays.
LutrisGame ReadLutrisGame(const fs::path& file) {
    LutrisGame game;
    const std::string bytes = gh::ReadSmallHostFile(file, kLutrisFileLimit).value_or("");
    std::string section;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');
        const std::string_view line = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
        const std::string_view text = Trimmed(line);
        if (text.empty() || text.front() == '#') {
            continue;
        }
        // The first colon ends the key, so a value may hold colons of its own.
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string_view key = text.substr(0, colon);
        // `text` is not empty here, so the line has a first character to look at.
        if (line.front() != ' ' && line.front() != '\t') {
            section = key;
            continue;
        }
        const std::string value = Unquoted(Trimmed(text.substr(colon + 1)));
        if (section == "game" && key == "prefix") {
            game.prefix = value;
        } else if (section == "wine" && key == "version") {
            game.wineVersion = value;
        }
    }
    return game;
}

}  // namespace

bool IsWinePrefix(const fs::path& folder) {
    return gh::IsHostFolder(folder / "drive_c") && gh::IsHostFile(folder / "system.reg") &&
           gh::IsHostFile(folder / "user.reg");
}

std::vector<fs::path> LutrisPrefixes(const fs::path& home, const fs::path& gamesFolder) {
    std::vector<fs::path> prefixes;
    for (const fs::path& file : gh::HostFilesEnding(gamesFolder, ".yml")) {
        const LutrisGame game = ReadLutrisGame(file);
        // A file without a prefix is passed over. Games that share a prefix name it more than once
        // in the result.
        if (!game.prefix.empty()) {
            prefixes.push_back(Expanded(game.prefix, home));
        }
    }
    return prefixes;
}

WineSurroundings WineSurroundings::FromEnvironment() {
    WineSurroundings surroundings;
    // A variable that is not set becomes an empty path, which the rest of the code takes as
    // "none".
    surroundings.home = gh::EnvironmentValue("HOME").value_or("");
    surroundings.playersPrefix = gh::EnvironmentValue("WINEPREFIX").value_or("");
    return surroundings;
}

std::optional<fs::path> EnclosingPrefix(const fs::path& folder) {
    // Links are resolved first, so the climb goes through the folders that really hold the game.
    // From /p/drive_c/Games/A it tests A, Games, drive_c and then /p.
    fs::path at = gh::HostRealPath(folder);
    while (true) {
        if (IsWinePrefix(at)) {
            return at;
        }
        // The root is its own parent; without this test the loop would not end where no prefix is
        // found.
        if (at == at.parent_path()) {
            return std::nullopt;
        }
        at = at.parent_path();
    }
}

std::optional<fs::path> LutrisWine(const fs::path& home, const fs::path& prefix) {
    for (const char* games : {".config/lutris/games", ".local/share/lutris/games"}) {
        for (const fs::path& file : gh::HostFilesEnding(home / games, ".yml")) {
            const LutrisGame game = ReadLutrisGame(file);
            // A runner's name, never a path: only Lutris' own runners are started.
            const bool runnerName = !game.wineVersion.empty() && game.wineVersion != "." &&
                                    game.wineVersion != ".." &&
                                    game.wineVersion.find('/') == std::string::npos;
            if (game.prefix.empty() || !runnerName ||
                !gh::SameHostEntry(Expanded(game.prefix, home), prefix)) {
                continue;
            }
            const fs::path wine =
                home / ".local/share/lutris/runners/wine" / game.wineVersion / "bin/wine";
            // A matching game whose runner is not installed does not end the search: a later game
            // file for the same prefix may name one that is.
            if (gh::IsHostFile(wine)) {
                return wine;
            }
        }
    }
    return std::nullopt;
}

WineChoice ChooseWine(const fs::path& gameFolder, const WineSurroundings& surroundings) {
    WineChoice choice;
    fs::path prefix = surroundings.playersPrefix;
    if (prefix.empty()) {
        if (std::optional<fs::path> enclosing = EnclosingPrefix(gameFolder)) {
            prefix = *enclosing;
            // Set only for a prefix found around the game. The player's own is left out because
            // the started program inherits WINEPREFIX.
            choice.prefix = prefix;
        }
    }
    // Runners are looked up by prefix, so without one the Wine stays the system's.
    if (!prefix.empty()) {
        if (std::optional<fs::path> wine = LutrisWine(surroundings.home, prefix)) {
            choice.wine = *wine;
        }
    }
    return choice;
}

}  // namespace launcher
