#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace launcher {

// What the launcher is told by its surroundings about Wine, given to it so that tests can give
// their own.
struct WineSurroundings {
    std::filesystem::path home;
    // The player's WINEPREFIX, which always wins; empty when not set.
    std::filesystem::path playersPrefix;

    static WineSurroundings FromEnvironment();
};

// Whether `folder` is a Wine prefix: one holding drive_c, system.reg and user.reg.
bool IsWinePrefix(const std::filesystem::path& folder);

// The nearest folder at or above `folder` that is a Wine prefix: one holding drive_c,
// system.reg and user.reg.
std::optional<std::filesystem::path> EnclosingPrefix(const std::filesystem::path& folder);

// The prefixes the Lutris game files in `gamesFolder` name ("~" is `home`), in no set order.
std::vector<std::filesystem::path> LutrisPrefixes(const std::filesystem::path& home,
                                                  const std::filesystem::path& gamesFolder);

// The Wine of the runner a Lutris game made in this prefix names, when that runner is installed
// (~/.local/share/lutris/runners/wine/VERSION/bin/wine).
std::optional<std::filesystem::path> LutrisWine(const std::filesystem::path& home,
                                                const std::filesystem::path& prefix);

// How the Windows programs of a game folder are started. Empty parts leave the choice to the
// system: the inherited WINEPREFIX (or Wine's default prefix) and the `wine` on the path.
struct WineChoice {
    std::filesystem::path prefix;
    std::filesystem::path wine;

    friend bool operator==(const WineChoice&, const WineChoice&) = default;
};

WineChoice ChooseWine(const std::filesystem::path& gameFolder,
                      const WineSurroundings& surroundings);

}  // namespace launcher
