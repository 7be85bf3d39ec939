// The file layer against the Windows file system itself: case folded by the system, UTF-16
// names, and files that cannot be replaced or deleted while open.
#ifdef _WIN32

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "fileio/FileError.h"
#include "fileio/GameFolder.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

namespace fs = std::filesystem;

// Names as the system lists them, UTF-16.
std::vector<std::wstring> WideNames(const fs::path& directory) {
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().wstring());
    }
    // Directory iteration comes in no fixed order, so sorting is what lets a test compare against
    // a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Replace hands out a temporary file, and only Commit gives it the wanted name. Without Commit the
// bytes are dropped with the object.
void Put(GameFolder& game, std::string_view gamePath, std::string_view bytes) {
    AtomicOutputFile out = game.Replace(gamePath);
    out.Write(bytes);
    out.Commit();
}

std::string Get(GameFolder& game, std::string_view gamePath) {
    InputFile in = game.Open(gamePath);
    std::string bytes(in.Size(), '\0');
    // Trims the buffer to the count Read returned, so a short read does not leave zero bytes at
    // the end.
    bytes.resize(in.Read(bytes.data(), bytes.size()));
    return bytes;
}

TEST(WindowsFileLayer, HighBytesBecomeTheCodePagesCharactersInNames) {
    testing::TempFolder folder;
    GameFolder game(folder.Path());
    // A hex escape runs on while hex digits follow. Here u, t, a space and a dot end each one; a
    // letter from a to f placed there would be swallowed into the number.
    Put(game, "\x80uro \xC9t\xE9 \x8A.c2c", "car");
    Put(game, "plain.c2c", "plain");
    // Byte 0x80 is the euro sign U+20AC in Windows-1252, and 0x8A is U+0160. The plain name sorts
    // first because p is 0x70.
    EXPECT_EQ(WideNames(folder.Path()),
              (std::vector<std::wstring>{L"plain.c2c", L"\u20ACuro \u00C9t\u00E9 \u0160.c2c"}));
    // Listing gives back the game's bytes, which open the same file in any ASCII case.
    std::vector<std::string> names = game.FindFiles("", ".C2C");
    // Stops the test on a mismatch, since names[1] is read next.
    ASSERT_EQ(names, (std::vector<std::string>{"plain.c2c", "\x80uro \xC9t\xE9 \x8A.c2c"}));
    EXPECT_EQ(Get(game, names[1]), "car");
    // Only the ASCII letters change case here; the high bytes stay as they were.
    EXPECT_EQ(Get(game, "\x80URO \xC9T\xE9 \x8A.C2C"), "car");
}

TEST(WindowsFileLayer, NamesTheCodePageLacksAreNotListed) {
    testing::TempFolder folder;
    // Made with a wide path, past GameFolder, because these two characters have no byte in the
    // code page and no game path could spell them.
    std::ofstream(folder.Path() / L"\u65E5\u672C.c2c") << "x";
    std::ofstream(folder.Path() / L"ok.c2c") << "x";
    EXPECT_EQ(GameFolder(folder.Path()).FindFiles("", ".c2c"), std::vector<std::string>{"ok.c2c"});
}

TEST(WindowsFileLayer, ResolveJoinsTheGameSpellingAndTheSystemFindsTheFile) {
    testing::TempFolder folder;
    folder.Write("data/opponent.txt", "roster");
    GameFolder game(folder.Path());
    fs::path resolved = game.Resolve("DATA\\Opponent.TXT");
    // The resolved path keeps DATA and Opponent.TXT as asked for, though the disk holds
    // data/opponent.txt.
    EXPECT_EQ(resolved.wstring(), (folder.Path() / L"DATA" / L"Opponent.TXT").wstring());
    EXPECT_TRUE(game.CanOpen("DATA\\Opponent.TXT"));
    EXPECT_TRUE(game.IsDirectory("Data"));
    EXPECT_EQ(Get(game, "DATA\\Opponent.TXT"), "roster");
}

TEST(WindowsFileLayer, ReplaceReallyReplacesAnExistingFile) {
    testing::TempFolder folder;
    folder.Write("data/opponent.txt", "old roster");
    GameFolder game(folder.Path());
    Put(game, "data\\opponent.txt", "new");
    Put(game, "data\\opponent.txt", "newer");
    EXPECT_EQ(folder.Read("data/opponent.txt"), "newer");
    // One file left after two replacements means neither temporary stayed behind.
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"data/opponent.txt"});
    // Renaming onto an existing name replaces it too, as it does elsewhere.
    folder.Write("data.twt", "archive");
    folder.Write("data.twat", "stale");
    game.Rename("data.twt", "data.twat");
    EXPECT_EQ(folder.Read("data.twat"), "archive");
    EXPECT_FALSE(folder.Exists("data.twt"));
}

TEST(WindowsFileLayer, AFileHeldOpenIsNotReplacedAndNoTemporaryIsLeft) {
    testing::TempFolder folder;
    folder.Write("data/opponent.txt", "old");
    GameFolder game(folder.Path());
    // Our own reader lets others delete it, so the file is not held, and the refusal ("access
    // denied", as for a file being deleted) is tried again for the while and then told as it is.
    InputFile reader = game.Open("data\\opponent.txt");
    try {
        Put(game, "data\\opponent.txt", "new");
        FAIL() << "replaced a file that is open";
    } catch (const FileError& error) {
        // The error carries the game path that was asked for, not the temporary's name.
        EXPECT_EQ(error.FileName(), "data\\opponent.txt");
        EXPECT_EQ(error.Cause(), FileCause::AccessDenied);
    }
    reader.Close();
    EXPECT_EQ(folder.Read("data/opponent.txt"), "old");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"data/opponent.txt"});
}

// What another program that opens a file without sharing it does to us: Windows refuses every open,
// rename over and removal of it (a sharing violation; "access denied" for a rename over it).
HANDLE HoldUnshared(const fs::path& file) {
    return ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(WindowsFileLayer, AFileHeldForAMomentIsWaitedFor) {
    testing::TempFolder folder;
    folder.Write("data/opponent.txt", "old");
    GameFolder game(folder.Path());
    for (const bool replace : {false, true}) {
        HANDLE held = HoldUnshared(folder.Path() / "data" / "opponent.txt");
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        std::thread letGo([held] {
            ::Sleep(150);
            ::CloseHandle(held);
        });
        if (replace) {
            Put(game, "data\\opponent.txt", "new");
        } else {
            EXPECT_EQ(Get(game, "data\\opponent.txt"), "old");
        }
        letGo.join();
    }
    EXPECT_EQ(folder.Read("data/opponent.txt"), "new");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"data/opponent.txt"});
}

TEST(WindowsFileLayer, AFileHeldForGoodIsReportedInUseAndKept) {
    testing::TempFolder folder;
    folder.Write("data/opponent.txt", "old");
    GameFolder game(folder.Path());
    HANDLE held = HoldUnshared(folder.Path() / "data" / "opponent.txt");
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    try {
        Put(game, "data\\opponent.txt", "new");
        ADD_FAILURE() << "replaced a file another program holds";
    } catch (const FileError& error) {
        EXPECT_EQ(error.FileName(), "data\\opponent.txt");
        EXPECT_EQ(error.Cause(), FileCause::InUse) << error.Message();
    }
    ::CloseHandle(held);
    EXPECT_EQ(folder.Read("data/opponent.txt"), "old");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"data/opponent.txt"});
}

TEST(WindowsFileLayer, AbandonedOutputLeavesNothingBehind) {
    testing::TempFolder folder;
    GameFolder game(folder.Path());
    {
        // Still open when dropped: it must be closed before it can be deleted.
        AtomicOutputFile out = game.Replace("new.c2c");
        out.Write("partial");
        // Proves the temporary was really there, so the empty folder checked below means it was
        // deleted.
        ASSERT_TRUE(fs::exists(out.TemporaryPath()));
    }
    EXPECT_TRUE(folder.Files().empty());
}

TEST(WindowsFileLayer, SystemErrorsKeepTheirCauses) {
    testing::TempFolder folder;
    folder.Write("data/x", "x");
    GameFolder game(folder.Path());
    auto causeOf = [&](auto action) {
        try {
            action();
        } catch (const FileError& error) {
            return error.Cause();
        }
        // An action that throws nothing yields None, which fails the comparison and not the whole
        // test.
        return FileCause::None;
    };
    EXPECT_EQ(causeOf([&] { game.Open("missing.txt"); }), FileCause::NotFound);
    // Windows has separate error codes for a missing file and a missing folder; both must arrive
    // as NotFound.
    EXPECT_EQ(causeOf([&] { game.Open("nofolder\\x.txt"); }), FileCause::NotFound);
    EXPECT_EQ(causeOf([&] { game.Open("data"); }), FileCause::BadPath);
    EXPECT_EQ(causeOf([&] { game.Remove("missing.txt"); }), FileCause::NotFound);
    // Replace and Commit run in one action, so the error counts whichever of them throws it.
    EXPECT_EQ(causeOf([&] { game.Replace("bad:name?.txt").Commit(); }), FileCause::BadPath);
}

}  // namespace
}  // namespace gh

#endif
