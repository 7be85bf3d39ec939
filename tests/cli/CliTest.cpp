/*
 * Runs the real program on game folders made for each test and checks the commands that list,
 * parse and edit the roster. The helpers build the same entry text for packages and rosters, so an
 * expected file can be written as a list of car names. Edit commands load the roster, change it in
 * memory and save it at the end, and many tests check that a failure on the way leaves the folder
 * as it was. Exit code 0 means done, 1 means refused or failed, and 2 means the command line was
 * wrong.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliGameTest.h"
#include "fixtures/OpponentText.h"

namespace gh {
namespace {

using Json = nlohmann::json;
using Strings = std::vector<std::string>;

using testing::Outcome;

using Cli = testing::CliGameTest;

// The driver and the last line carry the car's name, so the entries of two cars differ in more
// than one value and a mix-up would show.
fixtures::OpponentEntry Entry(const std::string& car) {
    fixtures::OpponentEntry entry;
    entry.values = {"Driver " + car, "DRV",   car,    "5",      "1000",        "Y",
                    "IMAGE.PIX",     "Speed", "Mass", "Engine", "About " + car};
    return entry;
}

std::string Text(const std::string& car) {
    return fixtures::EntryText(Entry(car));
}

// A whole roster file for the cars in the given order; the tests compare it byte for byte with
// what the program saved.
std::string Roster(const Strings& cars) {
    Strings texts;
    for (const std::string& car : cars) {
        texts.push_back(Text(car));
    }
    return fixtures::RosterText(texts);
}

// A car name with the code page's e-acute and one of its undefined bytes.
const std::string kCafeBytes = "Caf\xE9 \x81";
// Byte E9 becomes U+00E9 and the undefined byte 81 becomes U+0081, so the name can be shown, typed
// as an argument and matched with the stored bytes without loss.
const std::string kCafeUtf8 = "Caf\u00E9 \u0081";

TEST_F(Cli, ListShowsBothListsAndTouchesNothing) {
    // Folder, file and extension are in capitals here to show that the program finds them whatever
    // their case.
    Write("DATA/OPPONENT.TXT", Roster({"Falcon", kCafeBytes}));
    Write("b.c2c", Text("Viper"));
    Write("A.C2C", Text(kCafeBytes));
    auto before = Snapshot();

    Outcome text = Gearhoard({"list"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    // Both lists number from 0. The numbers of the installed list are the ones uninstall and move
    // take.
    EXPECT_EQ(text.out, "Available cars (2):\n  0  " + kCafeUtf8 +
                            "\n  1  Viper\n"
                            "Installed opponents (2):\n  0  Falcon\n  1  " +
                            kCafeUtf8 + "\n");

    Outcome json = Gearhoard({"list", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    Json list = Json::parse(json.out);
    ASSERT_EQ(list["available"].size(), 2u);
    ASSERT_EQ(list["installed"].size(), 2u);
    const Json& cafe = list["installed"][1];
    EXPECT_EQ(cafe["car"], kCafeUtf8);
    // The JSON text holds the entry as UTF-8 but keeps its CRLF line ends.
    EXPECT_EQ(cafe["text"],
              "Driver " + kCafeUtf8 + "\r\nDRV\r\n" + kCafeUtf8 +
                  "\r\n5\r\n1000\r\nY\r\nIMAGE.PIX\r\nSpeed\r\nMass\r\nEngine\r\nAbout " +
                  kCafeUtf8 + "\r\n");
    std::string summary = cafe["summary"];
    EXPECT_EQ(summary.rfind("Driver: Driver " + kCafeUtf8 + "\r\nCar: " + kCafeUtf8 + "\r\n", 0),
              0u)
        << summary;
    // This test writes no picture archive, so there is no picture to find.
    EXPECT_EQ(cafe["picture"], false);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Cli, ParseReadsEntryAfterEntry) {
    Write("data/opponent.txt", Roster({"Falcon", "Mamba"}));
    // Two entries in one package: parse shows both, one after the other.
    Write("PACKS/One.C2C", Text("Viper") + Text("Ignored in a package, not here"));

    // The path mixes a backslash with a spelling unlike the file's. With --roster the count line
    // is passed over, so entry 0 is Falcon and entry 1 is Mamba.
    Outcome roster = Gearhoard({"parse", "data\\OPPONENT.txt", "--roster", "--json"});
    ASSERT_EQ(roster.exitCode, 0) << roster.err;
    Json entries = Json::parse(roster.out);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1]["car"], "Mamba");
    // The picture's name without its extension: IMAGE.PIX gives IMAGE.
    EXPECT_EQ(entries[1]["imageName"], "IMAGE");
    EXPECT_EQ(entries[1]["text"], Text("Mamba"));

    // Without --roster the count line is the first entry's first value.
    Outcome plain = Gearhoard({"parse", "data/opponent.txt", "--json"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // Two cars make the count line "2", so the first entry's text starts with it and the values
    // after it shift by one.
    EXPECT_EQ(Json::parse(plain.out)[0]["text"].get<std::string>().substr(0, 3), "2\r\n");

    Outcome package = Gearhoard({"parse", "packs/one.c2c"});
    ASSERT_EQ(package.exitCode, 0) << package.err;
    EXPECT_NE(package.out.find("[0] Viper\n"), std::string::npos) << package.out;
    EXPECT_NE(package.out.find("[1] Ignored in a package, not here\n"), std::string::npos);

    Outcome missing = Gearhoard({"parse", "nothing.c2c"});
    EXPECT_EQ(missing.exitCode, 1);
    // Unlike check, parse reports a file it cannot open on standard error.
    EXPECT_EQ(missing.err.rfind("gearhoard-cli: cannot open nothing.c2c", 0), 0u) << missing.err;
}

TEST_F(Cli, EditsAreSavedLikeTheDialogSavesThem) {
    Write("data/opponent.txt", Roster({"Falcon", "Mamba", "Falcon"}));
    Write("viper.c2c", Text("Viper"));
    Write("cafe.c2c", Text(kCafeBytes));
    Write("mamba.c2c", Text("mamba"));  // another car: names match only ignoring case

    // Naming a car twice installs it twice. The cars go to the end of the roster in the order of
    // the arguments.
    Outcome install = Gearhoard({"install", "Viper", kCafeUtf8, "Viper"});
    ASSERT_EQ(install.exitCode, 0) << install.err;
    EXPECT_EQ(Read("data/opponent.txt"),
              Roster({"Falcon", "Mamba", "Falcon", "Viper", kCafeBytes, "Viper"}));

    // 1 is Mamba; then 2 is Viper (the second Falcon moved up to 1).
    Outcome uninstall = Gearhoard({"uninstall", "1", "2"});
    ASSERT_EQ(uninstall.exitCode, 0) << uninstall.err;
    // Installed Mamba has no package of its own, since mamba is another car, so removing it
    // exports one. Mamba.C2C would clash with mamba.c2c when case is ignored, hence the "(2)".
    EXPECT_NE(uninstall.out.find("\"Mamba (2).C2C\""), std::string::npos) << uninstall.out;
    EXPECT_EQ(Read("Mamba (2).C2C"), Text("Mamba"));
    EXPECT_EQ(Read("mamba.c2c"), Text("mamba"));
    // After Mamba goes, the order is Falcon, Falcon, Viper, café, Viper. Removing 2 then takes the
    // first Viper and leaves the last.
    EXPECT_EQ(Read("data/opponent.txt"), Roster({"Falcon", "Falcon", kCafeBytes, "Viper"}));

    // Up swaps 2 with 1, giving Falcon, café, Falcon, Viper. Down then swaps 2 with 3, giving
    // Falcon, café, Viper, Falcon.
    ASSERT_EQ(Gearhoard({"move", "2", "up"}).exitCode, 0);
    ASSERT_EQ(Gearhoard({"move", "2", "down"}).exitCode, 0);
    EXPECT_EQ(Read("data/opponent.txt"), Roster({"Falcon", kCafeBytes, "Viper", "Falcon"}));

    Outcome list = Gearhoard({"list"});
    EXPECT_NE(list.out.find("Installed opponents (4):\n  0  Falcon\n  1  " + kCafeUtf8),
              std::string::npos)
        << list.out;
}

TEST_F(Cli, RefusedEditsChangeNothing) {
    Write("data/opponent.txt", Roster({"Falcon", "Mamba"}));
    Write("viper.c2c", Text("Viper"));
    Gearhoard({"prepare"});  // what every edit command does first, refused or not
    // Taken after preparing, so the roster backup is already in it and any later difference comes
    // from the refused edit.
    auto before = Snapshot();

    // Where the first argument is good and the second is not, the first must not be carried out
    // alone. The moves cover both ends of a two-car roster and a number just past it.
    for (const Strings& args : std::vector<Strings>{
             {"install", "Viper", "Unknown"},
             {"install", "viper"},             // case matters
             {"install", "Caf\u00E9 \u4E00"},  // not even a code page name
             {"uninstall", "0", "1"},          // after 0 goes, only 0 is left
             {"uninstall", "7"},
             {"move", "0", "up"},
             {"move", "1", "down"},
             {"move", "2", "up"},
         }) {
        Outcome run = Gearhoard(args);
        // Code 1 and not 2: these commands are well formed, and it is the folder's contents that
        // rule them out.
        EXPECT_EQ(run.exitCode, 1) << args[0] << " " << args[1];
        EXPECT_EQ(run.err.rfind("gearhoard-cli: ", 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Snapshot(), before) << args[0] << " " << args[1];
    }
}

// The package takes the longest name a file may have (255 bytes); what it is written as first
// must fit too.
TEST_F(Cli, AnUninstallExportsACarUnderTheLongestFileName) {
    // 251 letters and the 4 characters of ".C2C" make exactly 255.
    const std::string longest(255 - 4, 'L');
    Write("data/opponent.txt", Roster({"Falcon", longest}));

    Outcome run = Gearhoard({"uninstall", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Read(longest + ".C2C"), Text(longest));
    EXPECT_EQ(Read("data/opponent.txt"), Roster({"Falcon"}));
}

// Falcon goes first with nothing to export; the second car's package cannot be made, as no file
// system takes a name that long: the removal of Falcon must not be saved either.
TEST_F(Cli, AnUninstallWhosePackageCannotBeWrittenFailsAndSavesNothing) {
    // 300 letters are past the 255 limit even before the extension.
    const std::string tooLong(300, 'L');
    Write("data/opponent.txt", Roster({"Falcon", tooLong}));
    Write("falcon.c2c", Text("Falcon"));
    ASSERT_EQ(Gearhoard({"prepare"}).exitCode, 0);
    auto before = Snapshot();

    // The second 0 means the long-named car, which moves up to 0 once Falcon is gone.
    Outcome run = Gearhoard({"uninstall", "0", "0"});
    EXPECT_EQ(run.exitCode, 1);
    // The message gives the package's name and the system's own reason.
    EXPECT_EQ(run.err, "gearhoard-cli: cannot create " + tooLong + ".C2C: File name too long\n");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Cli, NothingIsEditedAfterAnIncompleteLoad) {
    Write("viper.c2c", Text("Viper"));  // and no roster at all
    auto before = Snapshot();
    // Prepare is in the list too: in a folder that does not look like the game's, it must fail and
    // create nothing.
    for (const Strings& args : std::vector<Strings>{{"list"}, {"install", "Viper"}, {"prepare"}}) {
        Outcome run = Gearhoard(args);
        EXPECT_EQ(run.exitCode, 1);
        // Named in full, as it was not where the game is.
        EXPECT_EQ(run.err, "gearhoard-cli: cannot use " + game.string() +
                               ": no data.twt and no data\\opponent.txt here: run gearhoard-cli "
                               "in the game's folder, or name that folder with -C DIR\n");
    }
    EXPECT_EQ(Snapshot(), before);

    // A game folder whose roster is gone: the roster is what is missing.
    Write("data.twat", "");
    // With data.twat present the folder passes as the game's, so the complaint moves from the
    // folder to the roster file.
    for (const Strings& args : std::vector<Strings>{{"list"}, {"install", "Viper"}}) {
        Outcome run = Gearhoard(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind("gearhoard-cli: cannot open data\\opponent.txt: No such file", 0),
                  0u)
            << run.err;
    }
}

TEST_F(Cli, ACutRosterIsListedAsFarAsItGoesAndNeverEdited) {
    const std::string two = Roster({"Falcon", "Mamba"});
    // Drops the last 5 bytes, the length of "END" with its line end, and starts a third entry in
    // their place. It has 3 lines, of which 2 are values, because "// code" is a comment. Counting
    // from 0, it is opponent 2.
    Write("data/opponent.txt",
          two.substr(0, two.size() - 5) + "// Opponent 2\r\nDriver Viper\r\n// code\r\nDRV");
    Write("viper.c2c", Text("Viper"));
    const std::string cut =
        "gearhoard-cli: cannot load data\\opponent.txt: the file ends inside opponent 2, which "
        "has only 2 value lines of the 11 an entry needs: saving would lose its 3 lines\n";

    // Viewing still works: the two complete entries are printed, and the exit code and standard
    // error tell that the list is not whole.
    Outcome list = Gearhoard({"list"});
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_EQ(list.out,
              "Available cars (1):\n  0  Viper\nInstalled opponents (2):\n  0  Falcon\n  1  "
              "Mamba\n");
    EXPECT_EQ(list.err, cut);
    Outcome json = Gearhoard({"list", "--json"});
    EXPECT_EQ(json.exitCode, 1);
    // The JSON output stays well formed despite the error, so a caller can still read the two
    // entries.
    EXPECT_EQ(Json::parse(json.out)["installed"].size(), 2u);

    // Preparing succeeds even on a cut roster. It makes the backup that the refusals below point
    // to, and keeps that file out of the comparison.
    ASSERT_EQ(Gearhoard({"prepare"}).exitCode, 0);
    auto before = Snapshot();
    for (const Strings& args :
         std::vector<Strings>{{"install", "Viper"}, {"uninstall", "0"}, {"move", "1", "up"}}) {
        Outcome run = Gearhoard(args);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_EQ(run.out, "");
        // The load error comes first, word for word as list gives it, followed by why nothing is
        // saved and how to get the roster back.
        EXPECT_EQ(run.err, cut +
                               "gearhoard-cli: the roster will not be saved, so what it holds "
                               "stays as it is; data\\OPPONENT.OLD holds the roster as it was "
                               "before the installer first changed it: \"gearhoard-cli restore\" "
                               "puts it back; nothing was changed\n");
        EXPECT_EQ(Snapshot(), before) << args[0];
    }
}

TEST_F(Cli, ARosterChangedBetweenLoadAndSaveIsNotSavedOver) {
    Write("viper.c2c", Text("Viper"));
    Write("data/opponent.txt", Roster({"Falcon", "Mamba"}));
    // Done ahead and without the preloaded library, so making the backup is no part of the runs
    // whose openings are counted.
    ASSERT_EQ(Gearhoard({"prepare"}).exitCode, 0);
    const std::string theirs = Roster({"Falcon", "Mamba", "Other"});
    outside.Write("theirs.txt", theirs);
    // The roster is opened to be loaded, then to be compared before the save.
    const auto runChangingAt = [&](const char* open, const Strings& args) {
        ::setenv("LD_PRELOAD", CHANGE_ON_OPEN, 1);
        ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        ::setenv("GH_CHANGE_AT_OPEN", open, 1);
        ::setenv("GH_CHANGE_WITH", (outside.Path() / "theirs.txt").c_str(), 1);
        // The program picks up the variables from the test's environment. They are cleared right
        // after, so that later runs are not changed as well. The ASAN option is needed because
        // AddressSanitizer otherwise objects to a library loaded ahead of its own runtime.
        Outcome run = Gearhoard(args);
        for (const char* name :
             {"LD_PRELOAD", "ASAN_OPTIONS", "GH_CHANGE_AT_OPEN", "GH_CHANGE_WITH"}) {
            ::unsetenv(name);
        }
        return run;
    };
    for (const Strings& args :
         std::vector<Strings>{{"install", "Viper"}, {"move", "1", "up"}, {"uninstall", "1"}}) {
        // The round before left the other program's roster in place, so the starting roster is
        // written anew.
        Write("data/opponent.txt", Roster({"Falcon", "Mamba"}));
        // The count of openings starts from zero in each new process, so "2" means the comparison
        // before the save in all three rounds.
        Outcome run = runChangingAt("2", args);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_NE(run.err.find("gearhoard-cli: cannot save data\\opponent.txt: another program "
                               "changed it since it was loaded; saving would lose that change"),
                  std::string::npos)
            << run.err;
        // The other program's version stands, with nothing of the command's own edit in it.
        EXPECT_EQ(Read("data/opponent.txt"), theirs) << args[0];
    }
    // The removed car went to its package before the save was refused: it is in both.
    EXPECT_EQ(Read("Mamba.C2C"), Text("Mamba"));

    // Changed before the load, the change is what the command edits.
    Write("data/opponent.txt", Roster({"Falcon", "Mamba"}));
    // The change comes before the first read, so Other is loaded with the rest. The comparison
    // before the save then finds the same bytes, and Viper is added behind it.
    Outcome run = runChangingAt("1", {"install", "Viper"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Read("data/opponent.txt"), Roster({"Falcon", "Mamba", "Other", "Viper"}));
}

TEST_F(Cli, UsageErrorsExitWithTwo) {
    Write("data/opponent.txt", Roster({"Falcon"}));
    // No prepare before this, unlike in the test of refused edits: the equal snapshots below show
    // that a wrong command line is turned down before the folder is prepared.
    auto before = Snapshot();
    // Covers no command, an unknown one, missing arguments, a word where a number belongs, a bad
    // direction and an unknown option.
    for (const Strings& args : std::vector<Strings>{
             {},
             {"fly"},
             {"install"},
             {"uninstall", "first"},
             {"move", "0", "sideways"},
             {"move", "0"},
             {"list", "--colour"},
             {"parse"},
         }) {
        Outcome run = Gearhoard(args);
        // The first case has no arguments, so args[0] may be read only after the check for empty.
        EXPECT_EQ(run.exitCode, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(run.err.rfind("gearhoard-cli: ", 0), 0u) << run.err;
    }
    EXPECT_EQ(Snapshot(), before);

    // Asked for, the help is a success and goes to standard output, not to standard error like the
    // usage errors.
    Outcome help = Gearhoard({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("uninstall"), std::string::npos);
    Outcome version = Gearhoard({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("gearhoard-cli ", 0), 0u);
}

}  // namespace
}  // namespace gh
