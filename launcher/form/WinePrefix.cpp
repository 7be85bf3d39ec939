#include "WinePrefix.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace launcher {

namespace {

namespace fs = std::filesystem;

bool IsPrefix(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "drive_c", error) &&
           fs::is_regular_file(folder / "system.reg", error) &&
           fs::is_regular_file(folder / "user.reg", error);
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return std::string(value.substr(1, value.size() - 2));
    }
    return std::string(value);
}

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

LutrisGame ReadLutrisGame(const fs::path& file) {
    LutrisGame game;
    std::ifstream input(file);
    std::string section;
    std::string line;
    while (std::getline(input, line)) {
        const std::string_view text = Trimmed(line);
        if (text.empty() || text.front() == '#') {
            continue;
        }
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string_view key = text.substr(0, colon);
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

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

}  // namespace

WineSurroundings WineSurroundings::FromEnvironment() {
    WineSurroundings surroundings;
    if (const char* home = std::getenv("HOME")) {
        surroundings.home = home;
    }
    if (const char* prefix = std::getenv("WINEPREFIX")) {
        surroundings.playersPrefix = prefix;
    }
    return surroundings;
}

std::optional<fs::path> EnclosingPrefix(const fs::path& folder) {
    std::error_code error;
    fs::path at = fs::weakly_canonical(fs::absolute(folder, error), error);
    while (true) {
        if (IsPrefix(at)) {
            return at;
        }
        if (at == at.parent_path()) {
            return std::nullopt;
        }
        at = at.parent_path();
    }
}

std::optional<fs::path> LutrisWine(const fs::path& home, const fs::path& prefix) {
    for (const char* games : {".config/lutris/games", ".local/share/lutris/games"}) {
        std::error_code error;
        for (fs::directory_iterator entry(home / games, error), end; !error && entry != end;
             entry.increment(error)) {
            if (entry->path().extension() != ".yml") {
                continue;
            }
            const LutrisGame game = ReadLutrisGame(entry->path());
            // A runner's name, never a path: only Lutris' own runners are started.
            const bool runnerName = !game.wineVersion.empty() && game.wineVersion != "." &&
                                    game.wineVersion != ".." &&
                                    game.wineVersion.find('/') == std::string::npos;
            if (game.prefix.empty() || !runnerName ||
                !SameFolder(Expanded(game.prefix, home), prefix)) {
                continue;
            }
            const fs::path wine =
                home / ".local/share/lutris/runners/wine" / game.wineVersion / "bin/wine";
            std::error_code missing;
            if (fs::is_regular_file(wine, missing)) {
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
            choice.prefix = prefix;
        }
    }
    if (!prefix.empty()) {
        if (std::optional<fs::path> wine = LutrisWine(surroundings.home, prefix)) {
            choice.wine = *wine;
        }
    }
    return choice;
}

}  // namespace launcher
