/*
 * Checks how a game's folder leads to the Wine prefix and the Wine program to start it with. Each
 * test builds a throwaway home folder with the prefixes, Lutris game files and runner it needs,
 * then calls one of the functions under test and compares paths. The tests cover which prefix
 * encloses a game, what counts as a prefix, what Lutris' YAML files say, which runner follows from
 * them, and last ChooseWine, which joins these. Home is passed in as an argument, so expected
 * paths are built from the same temporary folder.
 */
#include "form/WinePrefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Lays down the three things IsWinePrefix asks for. `prefix` is relative to `home`, so "mine"
// gives mine/drive_c, mine/system.reg and mine/user.reg.
void MakePrefix(const gh::testing::TempFolder& home, const fs::path& prefix) {
    fs::create_directories(home.Path() / prefix / "drive_c");
    home.Write(prefix / "system.reg", "WINE REGISTRY Version 2\n");
    home.Write(prefix / "user.reg", "WINE REGISTRY Version 2\n");
}

TEST(WinePrefixTest, TheNearestFolderHoldingAPrefixsFilesEnclosesTheGame) {
    struct Case {
        const char* what;
        std::vector<const char*> prefixes;
        std::vector<const char*> strayFiles;
        std::optional<const char*> expected;
    };
    // Two `drive_c` folders on the path give the search two candidates: on the way up it meets
    // `outer/drive_c/inner` first and `outer` after it.
    const char* const game = "outer/drive_c/inner/drive_c/Games/Brakmoor";
    const std::vector<Case> cases = {
        {"no prefix", {}, {}, std::nullopt},
        {"the game deep in drive_c", {"outer"}, {}, "outer"},
        {"the nearest of two", {"outer", "outer/drive_c/inner"}, {}, "outer/drive_c/inner"},
        {"a drive_c without the registry is no prefix",
         {"outer"},
         {"outer/drive_c/inner/system.reg"},
         "outer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gh::testing::TempFolder home;
        // This creates both `drive_c` folders in every case, so the registry files decide. In the
        // last case `inner` has a `system.reg` but no `user.reg`, and the search has to go on up
        // to `outer`.
        fs::create_directories(home.Path() / game);
        for (const char* prefix : c.prefixes) {
            MakePrefix(home, prefix);
        }
        for (const char* file : c.strayFiles) {
            home.Write(file, "");
        }
        const std::optional<fs::path> found = EnclosingPrefix(home.Path() / game);
        if (c.expected) {
            ASSERT_TRUE(found);
            // The result comes with symbolic links resolved, so the expected path is resolved too;
            // a temporary folder reached through a link would otherwise compare unequal.
            EXPECT_EQ(*found, fs::canonical(home.Path() / *c.expected));
        } else {
            // GoogleTest evaluates the streamed `*found` only on failure, which is when there is a
            // value to print.
            EXPECT_FALSE(found) << *found;
        }
    }
}

// Each of the three alone missing, or there but of the other kind, makes no prefix.
TEST(WinePrefixTest, APrefixHoldsAllThreeOfDriveCAndTheTwoRegistries) {
    struct Case {
        const char* what;
        std::vector<const char*> folders;
        std::vector<const char*> files;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"all three", {"drive_c"}, {"system.reg", "user.reg"}, true},
        {"no drive_c", {}, {"system.reg", "user.reg"}, false},
        {"no system.reg", {"drive_c"}, {"user.reg"}, false},
        {"no user.reg", {"drive_c"}, {"system.reg"}, false},
        {"drive_c a file", {}, {"drive_c", "system.reg", "user.reg"}, false},
        {"system.reg a folder", {"drive_c", "system.reg"}, {"user.reg"}, false},
        {"user.reg a folder", {"drive_c", "user.reg"}, {"system.reg"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gh::testing::TempFolder home;
        // A name under `folders` becomes a directory and one under `files` a regular file. That is
        // how a case puts the wrong kind in place: `system.reg` as a directory has the right name
        // and still must not count.
        for (const char* folder : c.folders) {
            fs::create_directories(home.Path() / "prefix" / folder);
        }
        for (const char* file : c.files) {
            home.Write(fs::path("prefix") / file, "WINE REGISTRY Version 2\n");
        }
        EXPECT_EQ(IsWinePrefix(home.Path() / "prefix"), c.expected);
    }
}

// Only the game section's "prefix:" names the game's prefix: other sections have keys of that
// name too (a runner's or a system's).
TEST(WinePrefixTest, LutrisPrefixesAreTheGameSectionsOnly) {
    struct Case {
        const char* what;
        std::string yaml;
        std::vector<std::string> expected;  // below home
    };
    const std::vector<Case> cases = {
        {"the game's, with ~/",
         "game:\n  exe: Gorvath.exe\n  prefix: ~/Games/brakmoor\n",
         {"Games/brakmoor"}},
        {"another section's only",
         "game:\n  exe: Gorvath.exe\nwine:\n  prefix: ~/Games/wine\n",
         {}},
        {"another section's after the game's",
         "game:\n  prefix: ~/Games/brakmoor\nsystem:\n  prefix: ~/Games/system\n",
         {"Games/brakmoor"}},
        {"another section's before the game's",
         "system:\n  prefix: ~/Games/system\ngame:\n  prefix: ~/Games/brakmoor\n",
         {"Games/brakmoor"}},
        {"a top-level key of that name", "prefix: ~/Games/top\ngame:\n  exe: Gorvath.exe\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gh::testing::TempFolder home;
        home.Write("games/brakmoor-1699.yml", c.yaml);
        std::vector<fs::path> expected;
        for (const std::string& prefix : c.expected) {
            // No prefix folder is created here: the function reports what the files say. The paths
            // are therefore joined without `canonical`, which fails on a missing path.
            expected.push_back(home.Path() / prefix);
        }
        EXPECT_EQ(LutrisPrefixes(home.Path(), home.Path() / "games"), expected);
    }
}

TEST(WinePrefixTest, ALutrisGameInThePrefixNamesItsWineWhenTheRunnerIsInstalled) {
    // The folder above `bin` bears the very text of the `version` key, which is how a game file
    // leads to its runner.
    const std::string runner = ".local/share/lutris/runners/wine/lutris-7.2-x86_64/bin/wine";
    struct Case {
        const char* what;
        const char* yamlFolder;
        std::string yaml;
        bool runnerInstalled;
        bool expected;
    };
    // Has other keys around the two that matter, `prefix` under `game` and `version` under `wine`.
    // The quoted case below puts the two sections the other way round, so their order must not
    // count.
    const std::string inPrefix =
        "game:\n"
        "  exe: drive_c/Games/Brakmoor/Gorvath.exe\n"
        "  prefix: ~/Games/brakmoor\n"
        "game_slug: brakmoor\n"
        "name: Brakmoor\n"
        "runner: wine\n"
        "system: {}\n"
        "wine:\n"
        "  version: lutris-7.2-x86_64\n";
    // In the last case `../wine/lutris-7.2-x86_64`, followed from the folder of the runners, leads
    // back to the installed one. The refusal thus comes from the form of the value and not from a
    // missing file.
    const std::vector<Case> cases = {
        {"the runner named", ".local/share/lutris/games", inPrefix, true, true},
        {"Lutris' older folder, values quoted", ".config/lutris/games",
         "wine:\n  version: 'lutris-7.2-x86_64'\ngame:\n  prefix: \"~/Games/brakmoor\"\n", true,
         true},
        {"the runner not installed", ".local/share/lutris/games", inPrefix, false, false},
        {"another game's prefix", ".local/share/lutris/games",
         "game:\n  prefix: ~/Games/other\nwine:\n  version: lutris-7.2-x86_64\n", true, false},
        {"a prefix key of another section", ".local/share/lutris/games",
         "game:\n  prefix: ~/Games/other\nsystem:\n  prefix: ~/Games/brakmoor\n"
         "wine:\n  version: lutris-7.2-x86_64\n",
         true, false},
        {"a version key of another section", ".local/share/lutris/games",
         "game:\n  prefix: ~/Games/brakmoor\n  version: lutris-7.2-x86_64\n", true, false},
        // Only a runner of Lutris' own folder is ever started, whatever a file says.
        {"a version that is a path", ".local/share/lutris/games",
         "game:\n  prefix: ~/Games/brakmoor\nwine:\n  version: ../wine/lutris-7.2-x86_64\n", true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gh::testing::TempFolder home;
        MakePrefix(home, "Games/brakmoor");
        // A complete prefix as well, so the cases naming `Games/other` fail because it is not the
        // prefix asked about, not for want of a folder.
        MakePrefix(home, "Games/other");
        home.Write(fs::path(c.yamlFolder) / "brakmoor-1699.yml", c.yaml);
        if (c.runnerInstalled) {
            home.Write(runner, "#!/bin/sh\n");
        }
        const std::optional<fs::path> wine =
            LutrisWine(home.Path(), home.Path() / "Games/brakmoor");
        EXPECT_EQ(wine, c.expected ? std::optional(home.Path() / runner) : std::nullopt);
    }
}

TEST(WinePrefixTest, ThePlayersWineprefixIsKept) {
    gh::testing::TempFolder home;
    MakePrefix(home, "Games/brakmoor");
    MakePrefix(home, "mine");
    const fs::path game = home.Path() / "Games/brakmoor/drive_c/Brakmoor";
    fs::create_directories(game);
    const std::string runner = ".local/share/lutris/runners/wine/wine-ge-8/bin/wine";
    home.Write(runner, "#!/bin/sh\n");
    // Names `mine` and not the prefix around the game, so the runner can be reached only through
    // the player's prefix.
    home.Write(
        ".local/share/lutris/games/mine.yml",
        "game:\n  prefix: " + (home.Path() / "mine").string() + "\nwine:\n  version: wine-ge-8\n");

    // With no prefix from the player, the enclosing one is returned to be set; no Lutris file
    // names it, so no runner comes with it.
    EXPECT_EQ(ChooseWine(game, {home.Path(), {}}),
              (WineChoice{fs::canonical(home.Path() / "Games/brakmoor"), {}}));
    // Not set again, so the player's one stays; its Lutris runner still applies.
    EXPECT_EQ(ChooseWine(game, {home.Path(), home.Path() / "mine"}),
              (WineChoice{{}, home.Path() / runner}));
    // Home itself lies in no prefix and the player gave none, so both parts of the choice stay
    // empty.
    EXPECT_EQ(ChooseWine(home.Path(), {home.Path(), {}}), WineChoice{});
}

}  // namespace
}  // namespace launcher
