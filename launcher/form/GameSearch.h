#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "form/WinePrefix.h"

namespace launcher {

// A game folder found in a Wine prefix, both as real paths.
struct FoundGame {
    std::filesystem::path folder;
    std::filesystem::path prefix;

    friend bool operator==(const FoundGame&, const FoundGame&) = default;
};

// Whether `folder` holds Gorvath.exe and data.twt or data\opponent.txt, in any letter case.
bool IsGameFolder(const std::filesystem::path& folder);

// The Wine prefixes players keep the game in, each once, as real paths: the player's WINEPREFIX,
// ~/.wine, the prefixes of Lutris' games (also its Flatpak's) and those under ~/Games, Bottles'
// bottles (package and Flatpak), and the Proton prefixes of every Steam library.
std::vector<std::filesystem::path> PlayersPrefixes(const WineSurroundings& surroundings);

// The game folders at most four folders below drive_c of those prefixes, sorted, each once.
std::vector<FoundGame> FindGames(const WineSurroundings& surroundings);

// One line a game: "FOLDER<TAB>PREFIX". A path holding a line end or a tab could not be told
// apart from the next, so such a game is left out.
std::string FoundGamesText(const std::vector<FoundGame>& games);

}  // namespace launcher
