/*
 * Builds small home folders on disk, runs FindGames over them and compares the games it returns
 * with the expected ones. Each row of the case table has a function that fills a fresh MadeUpHome
 * and a list of folder and prefix pairs relative to its root. The loop turns these into real
 * paths, passes the home and the player's prefix to FindGames and compares whole vectors, so order
 * counts as well as content. A second test needs no disk and checks the text FoundGamesText makes
 * of a list.
 */
#include "form/GameSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

}  // namespace

// GoogleTest finds this through argument-dependent lookup, which does not look into unnamed
// namespaces, so it stands between the two. A failed comparison then shows paths.
void PrintTo(const FoundGame& game, std::ostream* out) {
    *out << game.folder << " in " << game.prefix;
}

namespace {

// A made-up home (in "home" of a fresh folder, with room beside it) to look for the game in.
class MadeUpHome {
  public:
    // Makes the three parts a prefix is known by. Passing false leaves one out, which gives a
    // folder that falls just short of being a prefix.
    void Prefix(const fs::path& prefix, bool driveC = true, bool system = true,
                bool user = true) const {
        if (driveC) {
            fs::create_directories(root_.Path() / prefix / "drive_c/windows");
        }
        if (system) {
            root_.Write(prefix / "system.reg", "WINE REGISTRY Version 2\n");
        }
        if (user) {
            root_.Write(prefix / "user.reg", "WINE REGISTRY Version 2\n");
        }
    }
    // A game folder, its files' names spelt as given.
    void Game(const fs::path& folder, const char* program = "Gorvath.exe",
              const char* roster = "data.twt") const {
        // The roster name may carry a subfolder: "DATA/Opponent.TXT" lands in DATA below the game
        // folder, with nothing beside the program.
        root_.Write(folder / program, "MZ");
        root_.Write(folder / roster, "roster");
    }
    void Write(const fs::path& file, const std::string& text) const { root_.Write(file, text); }
    // Both paths are relative to the fresh folder, the target first.
    void Link(const fs::path& target, const fs::path& link) const {
#ifdef _WIN32
        // Wine makes no links; the cases that need one are Linux's, where the prefixes are.
        (void)target;
        (void)link;
        // Tells the loop to skip the case, whose folders are incomplete without the link.
        lacksLinks_ = true;
#else
        // The link's own parent has to exist first, such as home/.steam for home/.steam/steam.
        fs::create_directories((root_.Path() / link).parent_path());
        fs::create_directory_symlink(root_.Path() / target, root_.Path() / link);
#endif
    }
    bool LacksLinks() const {
        return lacksLinks_;
    }
    // Only the root is resolved, as the temporary folder may itself be reached through a link. The
    // relative part is appended as spelt, so it need not exist and links within it stay
    // unresolved.
    fs::path Real(const fs::path& relative) const {
        return fs::canonical(root_.Path()) / relative;
    }

  private:
    gh::testing::TempFolder root_;
    // Mutable because the cases get a const home and Link is const.
    mutable bool lacksLinks_ = false;
};

TEST(GameSearchTest, FindsTheGameInEveryKindOfPrefixAndNothingElse) {
    struct Case {
        const char* what;
        std::function<void(const MadeUpHome&)> make;
        // Game folder and its prefix, below the fresh folder.
        std::vector<std::pair<const char*, const char*>> expected;
        // Empty means the player has set no prefix. It comes last so that most cases can leave it
        // out.
        const char* playersPrefix = "";
    };
    // Expected games stand in path order, since the vectors are compared element by element.
    const std::vector<Case> cases = {
        {"~/.wine, installed in upper case with the roster only in the data folder",
         [](const MadeUpHome& home) {
             home.Prefix("home/.wine");
             home.Game("home/.wine/drive_c/Program Files (x86)/Hoard Works/Brakmoor 2",
                       "GORVATH.EXE", "DATA/Opponent.TXT");
         },
         {{"home/.wine/drive_c/Program Files (x86)/Hoard Works/Brakmoor 2", "home/.wine"}}},
        {"the player's WINEPREFIX",
         [](const MadeUpHome& home) {
             // Lies beside the home, not in it, so only the player's prefix leads there.
             home.Prefix("elsewhere/prefix");
             home.Game("elsewhere/prefix/drive_c/Brakmoor");
         },
         {{"elsewhere/prefix/drive_c/Brakmoor", "elsewhere/prefix"}},
         "elsewhere/prefix"},
        {"a prefix a Lutris game file names, with ~/, in the Flatpak's folder",
         [](const MadeUpHome& home) {
             home.Prefix("home/lutris/brakmoor");
             home.Game("home/lutris/brakmoor/drive_c/GOG Games/Brakmoor", "gorvath.exe",
                       "DATA.TWT");
             // An empty file of the same name beside the home; the prefix is named only by the one
             // inside it.
             home.Write(".var/app/net.lutris.Lutris/data/lutris/games/brakmoor.yml", "");
             // The quoted ~/ must become the home handed to FindGames, not that of the user
             // running the test.
             home.Write("home/.var/app/net.lutris.Lutris/data/lutris/games/brakmoor.yml",
                        "game:\n  exe: gorvath.exe\n  prefix: '~/lutris/brakmoor'\n");
         },
         {{"home/lutris/brakmoor/drive_c/GOG Games/Brakmoor", "home/lutris/brakmoor"}}},
        {"a prefix: key of another section of a Lutris file names no prefix",
         [](const MadeUpHome& home) {
             home.Prefix("home/lutris/brakmoor");
             home.Game("home/lutris/brakmoor/drive_c/Brakmoor");
             // Names a complete prefix with a game in it, so the empty result depends on the
             // section alone.
             home.Write("home/.config/lutris/games/brakmoor.yml",
                        "system:\n  prefix: ~/lutris/brakmoor\n");
         },
         {}},
        {"prefixes in ~/Games and one folder below",
         [](const MadeUpHome& home) {
             home.Prefix("home/Games/brakmoor");
             home.Game("home/Games/brakmoor/drive_c/Brakmoor");
             home.Prefix("home/Games/lutris/brakmoor-2");
             home.Game("home/Games/lutris/brakmoor-2/drive_c/Brakmoor");
         },
         {{"home/Games/brakmoor/drive_c/Brakmoor", "home/Games/brakmoor"},
          {"home/Games/lutris/brakmoor-2/drive_c/Brakmoor", "home/Games/lutris/brakmoor-2"}}},
        {"Bottles' bottles, package and Flatpak",
         [](const MadeUpHome& home) {
             home.Prefix("home/.local/share/bottles/bottles/Racing");
             home.Game("home/.local/share/bottles/bottles/Racing/drive_c/Brakmoor");
             const char* flat = "home/.var/app/com.usebottles.bottles/data/bottles/bottles/Flat";
             home.Prefix(flat);
             home.Game(std::string(flat) + "/drive_c/Brakmoor");
         },
         {{"home/.local/share/bottles/bottles/Racing/drive_c/Brakmoor",
           "home/.local/share/bottles/bottles/Racing"},
          {"home/.var/app/com.usebottles.bottles/data/bottles/bottles/Flat/drive_c/Brakmoor",
           "home/.var/app/com.usebottles.bottles/data/bottles/bottles/Flat"}}},
        {"Steam's libraries, one listed with an escaped backslash, one reached twice",
         [](const MadeUpHome& home) {
             home.Prefix("home/.local/share/Steam/steamapps/compatdata/4000/pfx");
             home.Game("home/.local/share/Steam/steamapps/compatdata/4000/pfx/drive_c/Brakmoor");
             // Makes the same library reachable by two paths; its game is expected once, under the
             // real one.
             home.Link("home/.local/share/Steam", "home/.steam/steam");
             // On Linux a backslash is an ordinary character, so this is one folder called
             // Steam\Library.
             home.Prefix("Steam\\Library/steamapps/compatdata/4001/pfx");
             home.Game("Steam\\Library/steamapps/compatdata/4001/pfx/drive_c/Brakmoor");
             // The file's text holds Steam\\Library, which has to be read back as Steam\Library to
             // match the folder on disk.
             home.Write("home/.local/share/Steam/steamapps/libraryfolders.vdf",
                        "\"libraryfolders\"\n{\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
                            home.Real("Steam\\\\Library").string() + "\"\n\t}\n}\n");
         },
         {{"Steam\\Library/steamapps/compatdata/4001/pfx/drive_c/Brakmoor",
           "Steam\\Library/steamapps/compatdata/4001/pfx"},
          {"home/.local/share/Steam/steamapps/compatdata/4000/pfx/drive_c/Brakmoor",
           "home/.local/share/Steam/steamapps/compatdata/4000/pfx"}}},
        {"a game four folders below drive_c, and none five below",
         [](const MadeUpHome& home) {
             home.Prefix("home/.wine");
             // Counted from drive_c, a, b, c and Brakmoor make four levels; the d in the next path
             // makes Brakmoor the fifth.
             home.Game("home/.wine/drive_c/a/b/c/Brakmoor");
             home.Game("home/.wine/drive_c/a/b/c/d/Brakmoor");
         },
         {{"home/.wine/drive_c/a/b/c/Brakmoor", "home/.wine"}}},
        {"no roster beside the program, data.twt a folder, the program a link",
         [](const MadeUpHome& home) {
             home.Prefix("home/.wine");
             home.Write("home/.wine/drive_c/NoRoster/Gorvath.exe", "MZ");
             home.Write("home/.wine/drive_c/FolderRoster/Gorvath.exe", "MZ");
             // Writing a file below data.twt makes data.twt itself a folder, which must not pass
             // for the roster.
             home.Write("home/.wine/drive_c/FolderRoster/data.twt/opponent.txt", "roster");
             home.Game("elsewhere/Brakmoor");
             // The game behind the link is complete, but the folder in drive_c is a link leading
             // out of the prefix.
             home.Link("elsewhere/Brakmoor", "home/.wine/drive_c/Linked");
         },
         {}},
        {"a drive_c outside a prefix: each of its three parts missing",
         [](const MadeUpHome& home) {
             home.Prefix("home/Games/no-drive", false, true, true);
             // Spelt drive_C on purpose: writing the game below drive_c would create the very
             // folder this case needs missing.
             home.Game("home/Games/no-drive/drive_C/Brakmoor");
             home.Prefix("home/Games/no-system", true, false, true);
             home.Game("home/Games/no-system/drive_c/Brakmoor");
             home.Prefix("home/Games/no-user", true, true, false);
             home.Game("home/Games/no-user/drive_c/Brakmoor");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MadeUpHome home;
        c.make(home);
        // Known only after make has run, as Link sets the flag.
        if (home.LacksLinks()) {
            continue;
        }
        std::vector<FoundGame> expected;
        for (const auto& [folder, prefix] : c.expected) {
            expected.push_back({home.Real(folder), home.Real(prefix)});
        }
        // An empty name has to stay an empty path; Real would turn it into the root folder.
        const fs::path players = *c.playersPrefix != '\0' ? home.Real(c.playersPrefix) : fs::path();
        EXPECT_EQ(FindGames({home.Real("home"), players}), expected);
    }
}

TEST(GameSearchTest, EachGameIsOneLineOfFolderAndPrefix) {
    // Tab separates the two fields and newline ends a game, so a path holding either could not be
    // read back. Of these three only the first gets a line.
    const std::vector<FoundGame> games = {
        {"/home/jo/.wine/drive_c/Brakmoor", "/home/jo/.wine"},
        {"/home/jo/Games/odd\nname/drive_c/Brakmoor", "/home/jo/Games/odd\nname"},
        {"/home/jo/Games/b/drive_c/Tab\there", "/home/jo/Games/b"},
    };
    EXPECT_EQ(FoundGamesText(games), "/home/jo/.wine/drive_c/Brakmoor\t/home/jo/.wine\n");
}

}  // namespace
}  // namespace launcher
