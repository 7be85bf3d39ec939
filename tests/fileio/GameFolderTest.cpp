#include <gtest/gtest.h>

#include "fileio/CaseFold.h"
#include "fileio/FileError.h"
#include "fileio/GameFolder.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

struct ResolveCase {
    std::vector<std::string> existing;  // native relative paths of files present
    std::string gamePath;
    std::string expected;  // native relative path it must resolve to
};

class ResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTest, MatchesComponentsIgnoringCase) {
    const ResolveCase& c = GetParam();
    testing::TempFolder folder;
    for (const std::string& path : c.existing) {
        folder.Write(path, "x");
    }
    GameFolder game(folder.Path());
#ifdef _WIN32
    // There the file system ignores case itself: the game's spelling names the same file.
    EXPECT_TRUE(EqualsIgnoringCase(game.Resolve(c.gamePath).generic_string(),
                                   (folder.Path() / c.expected).generic_string()));
#else
    EXPECT_EQ(game.Resolve(c.gamePath), folder.Path() / c.expected);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveTest,
    ::testing::Values(
        ResolveCase{{"data/opponent.txt"}, "data\\opponent.txt", "data/opponent.txt"},
        ResolveCase{{"DATA/OPPONENT.TXT"}, "data\\opponent.txt", "DATA/OPPONENT.TXT"},
        ResolveCase{{"Data/Opponent.Txt"}, "DATA\\OPPONENT.TXT", "Data/Opponent.Txt"},
        // Several spellings: the exact one wins, else the first in byte order.
        ResolveCase{
            {"data/opponent.txt", "data/OPPONENT.TXT"}, "data\\opponent.txt", "data/opponent.txt"},
        ResolveCase{
            {"data/Opponent.txt", "data/OPPONENT.TXT"}, "data\\opponent.TXT", "data/OPPONENT.TXT"},
        // New files take the game's spelling, inside the folder's existing spelling.
        ResolveCase{{"DATA/x"}, "data\\OPPONENT.OLD", "DATA/OPPONENT.OLD"},
        ResolveCase{{"data/x"}, "data\\OPPONENT.OLD", "data/OPPONENT.OLD"},
        // Only the file's own name spelled otherwise, or its folders too.
        ResolveCase{{"data/Opponent.Txt"}, "data\\opponent.txt", "data/Opponent.Txt"},
        ResolveCase{{"Data/INTRFACE/carimage/x"},
                    "data\\intrface\\CARIMAGE\\new.twt",
                    "Data/INTRFACE/carimage/new.twt"},
        ResolveCase{{}, "data\\intrface\\carimage\\A.TWT", "data/intrface/carimage/A.TWT"},
        ResolveCase{{"DATA/INTRFACE/CARIMAGE/FALCONCI.TWT"},
                    "data\\intrface\\carimage\\falconCI.TWT",
                    "DATA/INTRFACE/CARIMAGE/FALCONCI.TWT"},
        ResolveCase{{"data/a.txt"}, ".\\data\\\\a.txt", "data/a.txt"}));

TEST(GameFolder, UpperCaseFolderWorksLikeLowerCase) {
    testing::TempFolder folder;
    folder.Write("DATA/OPPONENT.TXT", "roster");
    GameFolder game(folder.Path());
    EXPECT_TRUE(game.CanOpen("data\\opponent.txt"));
    {
        // Closed before the replace: Windows cannot replace a file that is open.
        InputFile file = game.Open("data\\opponent.txt");
        EXPECT_EQ(file.Size(), 6u);
        EXPECT_EQ(file.Name(), "data\\opponent.txt");
    }

    // Replacing keeps the one existing spelling instead of adding a second file.
    AtomicOutputFile out = game.Replace("data\\opponent.txt");
    out.Write("new");
    out.Commit();
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"DATA/OPPONENT.TXT"});
    EXPECT_EQ(folder.Read("DATA/OPPONENT.TXT"), "new");
}

TEST(GameFolder, PathsLeavingTheFolderAreRefused) {
    testing::TempFolder folder;
    GameFolder game(folder.Path());
    EXPECT_THROW(game.Resolve("..\\..\\etc\\passwd"), FileError);
    EXPECT_THROW(game.Resolve("data\\..\\..\\x"), FileError);
    EXPECT_FALSE(game.CanOpen("..\\x"));
    // A leading separator stays inside the folder.
    EXPECT_EQ(game.Resolve("\\etc\\passwd"), folder.Path() / "etc/passwd");
}

TEST(GameFolder, FindFilesIsCaseInsensitiveAndOrdered) {
    testing::TempFolder folder;
    // "_" sorts after capitals byte by byte, before every letter ignoring case.
    for (const char* name : {"zeta.c2c", "alpha.c2c", "beta.c2c", "Alpha.C2C", "notes.txt",
                             "x.c2c.bak", "b.C2c", "_under.c2c", "ALPHA.c2c", "aLpha.c2c"}) {
        folder.Write(name, "x");
    }
    std::filesystem::create_directory(folder.Path() / "dir.c2c");
    GameFolder game(folder.Path());
#ifdef _WIN32
    // One file there: names equal ignoring case are the same name.
    EXPECT_EQ(
        game.FindFiles("", ".c2c"),
        (std::vector<std::string>{"_under.c2c", "alpha.c2c", "b.C2c", "beta.c2c", "zeta.c2c"}));
#else
    EXPECT_EQ(game.FindFiles("", ".c2c"),
              (std::vector<std::string>{"_under.c2c", "ALPHA.c2c", "Alpha.C2C", "aLpha.c2c",
                                        "alpha.c2c", "b.C2c", "beta.c2c", "zeta.c2c"}));
#endif
    // Names equal ignoring case come in byte order, whatever order the folder lists them in.
    EXPECT_TRUE(LessIgnoringCaseThenBytes("ALPHA.c2c", "aLpha.c2c"));
    EXPECT_FALSE(LessIgnoringCaseThenBytes("aLpha.c2c", "ALPHA.c2c"));
    EXPECT_TRUE(LessIgnoringCaseThenBytes("_under.c2c", "ALPHA.c2c"));
}

TEST(GameFolder, ExistsSeesFilesItCannotOpenAndNoFolderOutside) {
    testing::TempFolder folder;
    folder.Write("DATA/OPPONENT.OLD", "backup");
    std::filesystem::create_directory(folder.Path() / "DATA" / "opponent.txt");
    GameFolder game(folder.Path());
    EXPECT_TRUE(game.Exists("data\\opponent.old"));
    EXPECT_TRUE(game.Exists("data\\opponent.txt"));  // there, though not a file to open
    EXPECT_FALSE(game.CanOpen("data\\opponent.txt"));
    EXPECT_FALSE(game.Exists("data\\none.txt"));
    EXPECT_FALSE(game.Exists("..\\data"));
}

// Whether Open() would succeed, asked without opening: what chooses a car's picture source.
TEST(GameFolder, CanReadAnswersAsOpenWould) {
    testing::TempFolder folder;
    folder.Write("data/CARS/A.TWT", "archive");
    std::filesystem::create_directories(folder.Path() / "data" / "CARS" / "folder.twt");
    GameFolder game(folder.Path());
    const auto opens = [&](const std::string& gamePath) {
        try {
            game.Open(gamePath);
            return true;
        } catch (const FileError&) {
            return false;
        }
    };
    std::vector<std::string> paths = {"data\\cars\\a.twt", "DATA\\CARS\\A.TWT",
                                      "data\\cars\\folder.twt", "data\\cars\\none.twt",
                                      "data\\none\\a.twt"};
#ifndef _WIN32
    folder.Write("data/CARS/locked.twt", "no reading");
    std::filesystem::permissions(folder.Path() / "data" / "CARS" / "locked.twt",
                                 std::filesystem::perms::none);
    paths.push_back("data\\cars\\locked.twt");
#endif
    for (const std::string& path : paths) {
        EXPECT_EQ(game.CanRead(path), opens(path)) << path;
    }
    EXPECT_TRUE(game.CanRead("data\\cars\\a.twt"));
    EXPECT_FALSE(game.CanRead("data\\cars\\folder.twt"));
}

TEST(GameFolder, RemoveRenameAndMakeDirectoriesUseExistingSpelling) {
    testing::TempFolder folder;
    folder.Write("DATA.TWT", "archive");
    folder.Write("Data/keep", "k");
    GameFolder game(folder.Path());
    game.Rename("data.twt", "data.twat");
    EXPECT_EQ(folder.Read("data.twat"), "archive");
    game.Remove("DATA.TWAT");
    game.MakeDirectories("data\\sound");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Data/sound"));
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"Data/keep"});
    EXPECT_THROW(game.Remove("data.twt"), FileError);
}

}  // namespace
}  // namespace gh

namespace gh {
namespace {

TEST(GameFolder, GameBytesAreUtf8NamesOnDisk) {
#ifdef _WIN32
    GTEST_SKIP() << "names are UTF-16 there; tests/windows covers them";
#endif
    testing::TempFolder folder;
    folder.Write("M\xC3\xBCller.c2c", "utf8 name");
    folder.Write("raw\xFC.c2c", "raw name");
    GameFolder game(folder.Path());
    std::vector<std::string> names = game.FindFiles("", ".C2C");
    ASSERT_EQ(names, (std::vector<std::string>{"M\xFCller.c2c", "raw\xFC.c2c"}));
    EXPECT_EQ(game.Resolve(names[0]), folder.Path() / "M\xC3\xBCller.c2c");
    EXPECT_EQ(game.Resolve("m\xFCLLER.C2C"), folder.Path() / "M\xC3\xBCller.c2c");
    EXPECT_EQ(game.Resolve(names[1]), folder.Path() / "raw\xFC.c2c");
    // The game's own bytes, spelled exactly, win over the same name in other letters.
    folder.Write("RAW\xFC.c2c", "raw name in capitals");
    EXPECT_EQ(game.Resolve("raw\xFC.c2c"), folder.Path() / "raw\xFC.c2c");
    EXPECT_EQ(game.Resolve("Raw\xFC.c2c"), folder.Path() / "RAW\xFC.c2c");
    // A new file gets the UTF-8 spelling.
    EXPECT_EQ(game.Resolve("\x80uro.C2C"), folder.Path() / "\xE2\x82\xACuro.C2C");
}

}  // namespace
}  // namespace gh
