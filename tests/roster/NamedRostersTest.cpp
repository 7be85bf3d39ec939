/*
 * Runs saving, finding, listing, renaming, replacing and deleting of rosters kept by name against
 * a real folder on disk. Tests build a Game, put a NamedRosters over its folder, and check both
 * what the calls return and the bytes that end up in data/rosters. Rosters that were replaced or
 * deleted are looked for through a RosterHistory over the same folder. Where an operation must
 * leave the disk alone, the whole folder is read before and after and the two snapshots are
 * compared.
 */
#include "roster/NamedRosters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fileio/FileError.h"
#include "roster/RosterFile.h"
#include "support/RosterTestSupport.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using testing::Cars;
using testing::Game;
using testing::RosterOf;
using WhenTaken = NamedRosters::WhenTaken;

// The entries come from parsing roster text, so they are what the real reader yields and not
// objects put together by hand.
OpponentList EntriesOf(const Strings& cars) {
    InputFile file = InputFile::FromBytes(RosterOf(cars), "test");
    return ReadRosterFile(file);
}

// Keeps the listing's order, so comparing the result checks the sorting as well as the names.
Strings Names(const std::vector<NamedRosterSummary>& listed) {
    Strings names;
    for (const NamedRosterSummary& summary : listed) {
        names.push_back(summary.roster.name);
    }
    return names;
}

// Every file under the game folder with its bytes, to show that nothing changed.
std::map<std::string, std::string> Files(const Game& game) {
    std::map<std::string, std::string> files;
    // Paths are stored relative and with forward slashes, so keys look the same on every platform.
    // A file added, removed, renamed or altered makes two snapshots differ; a new empty folder
    // does not, as folders are skipped.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game.temp.Path())) {
        if (entry.is_regular_file()) {
            files[entry.path().lexically_relative(game.temp.Path()).generic_string()] =
                game.temp.Read(entry.path().lexically_relative(game.temp.Path()));
        }
    }
    return files;
}

// Gives None when nothing is thrown, so a refusal that fails to happen shows up as a wrong cause.
// Exceptions other than FileError pass through and fail the test.
FileCause CauseOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const FileError& error) {
        return error.Cause();
    }
    return FileCause::None;
}

// The order of the table matters, since each save sees the files of the earlier ones. "NIGHT
// RACE." loses its final dot, then finds the plain name and number 2 both taken in other letter
// case, and so gets "NIGHT RACE (3).txt".
TEST(NamedRosters, EachNameGetsAFileOfItsOwnAndIsFoundByItsExactSpelling) {
    struct Case {
        const char* name;
        const char* gamePath;
    };
    // In saving order: later names that mend to a taken file name, in any letter case, count on.
    const Case cases[] = {
        {"Night Race", "data\\rosters\\Night Race.txt"},
        {"night race", "data\\rosters\\night race (2).txt"},
        {"Wet: day/night?", "data\\rosters\\Wet_ day_night_.txt"},
        {"Wet_ day_night_", "data\\rosters\\Wet_ day_night_ (2).txt"},
        {"NIGHT RACE.", "data\\rosters\\NIGHT RACE (3).txt"},
        {"a // b", "data\\rosters\\a __ b.txt"},
        {"Caf\xE9", "data\\rosters\\Caf\xE9.txt"},
    };
    Game game;
    NamedRosters rosters(game.folder);
    Strings cars;
    for (const Case& c : cases) {
        // The list grows by one car per round, so the first roster holds Car 0 and the third Car 0
        // to Car 2. No two rosters are alike, and reading the wrong file would show.
        cars.push_back(std::string("Car ") + std::to_string(cars.size()));
        const NamedRoster saved = rosters.Save(c.name, EntriesOf(cars));
        EXPECT_EQ(saved.name, c.name);
        EXPECT_EQ(saved.gamePath, c.gamePath);
    }
    // Emptied so that the second loop builds the same lists again, in step with the first.
    cars.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cars.push_back(std::string("Car ") + std::to_string(cars.size()));
        const std::optional<NamedRoster> found = rosters.Find(c.name);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->gamePath, c.gamePath);
        EXPECT_EQ(Cars(rosters.Read(*found)), cars);
    }
    // Neither was saved in this spelling: the saved name ends in a dot, and "Wet" is just the
    // beginning of two others.
    EXPECT_FALSE(rosters.Find("NIGHT RACE"));
    EXPECT_FALSE(rosters.Find("Wet"));
    // Get throws for an unknown name where Find returns an empty optional.
    EXPECT_EQ(CauseOf([&] { rosters.Get("Night race"); }), FileCause::NotFound);

    // The roster's own format with the name on the count line, which a load of the roster skips.
    EXPECT_EQ(game.temp.Read("data/rosters/Night Race.txt"),
              "1 // roster name: Night Race" + RosterOf({"Car 0"}).substr(1));
    // This name has "//" in it, so the load must cope with a second comment mark on the count
    // line. It was the sixth saved, hence Car 0 to Car 5.
    game.temp.Write("data/opponent.txt", game.temp.Read("data/rosters/a __ b.txt"));
    game.Load();
    EXPECT_EQ(Cars(game.roster.Installed()),
              (Strings{"Car 0", "Car 1", "Car 2", "Car 3", "Car 4", "Car 5"}));
}

TEST(NamedRosters, AreListedInNameOrderBlindToCaseEachComparedWithTheCurrentRoster) {
    Game game;
    NamedRosters rosters(game.folder);
    rosters.Save("beta", EntriesOf({"Falcon", "Mamba"}));
    rosters.Save("Alpha", EntriesOf({"Mamba", "Falcon", "Cobra"}));
    // Saved after "Alpha" yet listed before it, so saving order does not decide between names that
    // differ only in case.
    rosters.Save("ALPHA", EntriesOf({"Falcon"}));
    rosters.Save("Gamma", EntriesOf({}));

    const OpponentList current = EntriesOf({"Falcon", "Mamba"});
    const std::vector<NamedRosterSummary> listed = rosters.List(&current);
    EXPECT_EQ(Names(listed), (Strings{"ALPHA", "Alpha", "beta", "Gamma"}));
    // In listing order, each told as the change from the current roster to the named one. "Alpha"
    // holds Mamba, Falcon, Cobra against Falcon, Mamba: Cobra is added and one car has moved. The
    // empty "Gamma" lacks both.
    const Strings differences = {"1 removed", "1 added, 1 moved", "the same", "2 removed"};
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(listed[i].roster.name);
        EXPECT_EQ(listed[i].problem, "");
        ASSERT_TRUE(listed[i].difference);
        EXPECT_EQ(DescribeDifference(*listed[i].difference), differences[i]);
    }
    EXPECT_EQ(listed[1].opponents, 3u);
    // An empty roster has a count of zero, unlike a damaged one, which has no count at all.
    EXPECT_EQ(listed[3].opponents, 0u);

    const std::vector<NamedRosterSummary> uncompared = rosters.List(nullptr);
    ASSERT_EQ(uncompared.size(), 4u);
    EXPECT_FALSE(uncompared[0].difference);
    // A game folder that does not exist gives an empty list, not an error.
    EXPECT_EQ(NamedRosters(GameFolder(game.temp.Path() / "none")).List(&current).size(), 0u);
}

TEST(NamedRosters, NamesThatCannotNameARosterAndTakenNamesAreRefusedChangingNothing) {
    Game game;
    NamedRosters rosters(game.folder);
    rosters.Save("Taken", EntriesOf({"Falcon"}));
    rosters.Save("Other", EntriesOf({"Mamba"}));
    const auto before = Files(game);
    // The closures run later, one at a time through CauseOf, against the same two saved rosters.
    const std::vector<std::pair<const char*, std::function<void()>>> refusals = {
        {"empty", [&] { rosters.Save("", EntriesOf({"Cobra"})); }},
        {"line break", [&] { rosters.Save("A\r\nB", EntriesOf({"Cobra"})); }},
        {"tab", [&] { rosters.Save("A\tB", EntriesOf({"Cobra"})); }},
        {"byte the code page leaves out", [&] { rosters.Save("A\x81", EntriesOf({"Cobra"})); }},
        {"taken", [&] { rosters.Save("Taken", EntriesOf({"Cobra"})); }},
        {"renamed to a taken name", [&] { rosters.Rename("Other", "Taken"); }},
        {"renamed to an empty name", [&] { rosters.Rename("Other", ""); }},
        {"kept from a kept roster under a taken name",
         [&] {
             // The kept roster points at a file that exists, so the taken name is the reason for
             // the refusal and not a missing source.
             rosters.SaveFromKept("Taken", KeptRoster{"x", "data\\rosters\\Other.txt", 0});
         }},
    };
    for (const auto& [what, run] : refusals) {
        SCOPED_TRACE(what);
        EXPECT_EQ(CauseOf(run), FileCause::Refused);
    }
    // Names are matched by exact spelling, so these find no roster even though "Taken" exists.
    EXPECT_EQ(CauseOf([&] { rosters.Rename("taken", "New"); }), FileCause::NotFound);
    EXPECT_EQ(CauseOf([&] { rosters.Delete("TAKEN"); }), FileCause::NotFound);
    // Compared once after all attempts; this also shows that none of them left a copy in the
    // history.
    EXPECT_EQ(Files(game), before);
}

TEST(NamedRosters, ReplacingOneKeepsTheReplacedRosterInTheHistoryFirst) {
    Game game;
    NamedRosters rosters(game.folder);
    const NamedRoster first = rosters.Save("Mine", EntriesOf({"Falcon"}));
    // Read before the replacing, because afterwards these bytes should be found only in the
    // history.
    const std::string old = game.temp.Read("data/rosters/Mine.txt");

    const NamedRoster replaced =
        rosters.Save("Mine", EntriesOf({"Mamba", "Cobra"}), WhenTaken::Replace);
    EXPECT_EQ(replaced.gamePath, first.gamePath);
    EXPECT_EQ(Cars(rosters.Read(replaced)), (Strings{"Mamba", "Cobra"}));
    const std::vector<KeptRoster> kept = RosterHistory(game.folder).List();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(game.temp.Read("data/history/opponent-" + kept[0].id + ".txt"), old);

    // The same roster again replaces nothing, so it keeps no copy of itself.
    rosters.Save("Mine", EntriesOf({"Mamba", "Cobra"}), WhenTaken::Replace);
    EXPECT_EQ(RosterHistory(game.folder).List().size(), 1u);
    EXPECT_EQ(Names(rosters.List(nullptr)), Strings{"Mine"});
}

TEST(NamedRosters, RenamingMovesTheRosterToItsNewNamesFileOrKeepsItsOwnFile) {
    struct Case {
        const char* to;
        const char* gamePath;
    };
    // Each row starts from "Wet" and "other". The name "Other" is free by exact spelling, but its
    // file name is taken in another letter case, so the file is numbered while the name stays as
    // given.
    const Case cases[] = {
        {"Dry", "data\\rosters\\Dry.txt"},
        {"WET", "data\\rosters\\Wet.txt"},  // only the letter case: the same file
        {"Wet?", "data\\rosters\\Wet_.txt"},
        {"Other", "data\\rosters\\Other (2).txt"},  // another name holds "other.txt"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // A fresh folder per case, since each rename changes what the next would find.
        Game game;
        NamedRosters rosters(game.folder);
        rosters.Save("Wet", EntriesOf({"Falcon", "Mamba"}));
        rosters.Save("other", EntriesOf({"Cobra"}));
        const NamedRoster renamed = rosters.Rename("Wet", c.to);
        EXPECT_EQ(renamed.gamePath, c.gamePath);
        // Holds for "WET" too: the file stays the same, but the old spelling no longer finds it.
        EXPECT_FALSE(rosters.Find("Wet"));
        ASSERT_TRUE(rosters.Find(c.to));
        EXPECT_EQ(rosters.Find(c.to)->gamePath, c.gamePath);
        EXPECT_EQ(Cars(rosters.Read(renamed)), (Strings{"Falcon", "Mamba"}));
        EXPECT_EQ(rosters.List(nullptr).size(), 2u);
        // No contents are lost by a rename, so nothing goes to the history.
        EXPECT_EQ(RosterHistory(game.folder).List().size(), 0u);
    }
}

TEST(NamedRosters, ADeletedOneIsKeptInTheHistoryAndComesBackFromThere) {
    Game game;
    NamedRosters rosters(game.folder);
    rosters.Save("Mine", EntriesOf({"Falcon", "Mamba"}));
    const std::string bytes = game.temp.Read("data/rosters/Mine.txt");

    // The returned KeptRoster is what SaveFromKept takes below to bring the roster back.
    const KeptRoster kept = rosters.Delete("Mine");
    EXPECT_FALSE(rosters.Find("Mine"));
    EXPECT_FALSE(std::filesystem::exists(game.temp.Path() / "data/rosters/Mine.txt"));
    const std::optional<KeptRoster> listed = RosterHistory(game.folder).Find(kept.id);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->gamePath, kept.gamePath);
    EXPECT_EQ(game.temp.Read("data/history/opponent-" + kept.id + ".txt"), bytes);

    const NamedRoster back = rosters.SaveFromKept("Mine", kept);
    // Byte for byte the same, name line included. The delete freed the file name, so the roster is
    // not numbered.
    EXPECT_EQ(game.temp.Read("data/rosters/Mine.txt"), bytes);
    EXPECT_EQ(back.gamePath, "data\\rosters\\Mine.txt");
}

TEST(NamedRosters, ADamagedFileIsListedWithWhyAndHidesNoneAndChangesNothing) {
    Game game;
    NamedRosters rosters(game.folder);
    rosters.Save("Good", EntriesOf({"Falcon"}));
    // The substr below leaves out the count digit, which is written anew with the name, and the
    // last 39 bytes. The count still says 2, so the second entry is missed when it is read.
    const std::string whole = RosterOf({"Falcon", "Mamba"});
    // Cut inside its second entry, its name still on the count line.
    game.temp.Write("data/rosters/cut.txt",
                    "2 // roster name: Cut one" + whole.substr(1, whole.size() - 40));
    game.temp.Write("data/rosters/empty.txt", "");
    // Put there by hand, without a name: named by its file.
    game.temp.Write("data/rosters/By hand.txt", RosterOf({"Cobra"}));
    const auto before = Files(game);

    const OpponentList current = EntriesOf({"Falcon"});
    const std::vector<NamedRosterSummary> listed = rosters.List(&current);
    EXPECT_EQ(Names(listed), (Strings{"By hand", "Cut one", "empty", "Good"}));
    // Places 1 and 2 of the sorted list are "Cut one" and "empty".
    for (const std::size_t damaged : {1u, 2u}) {
        SCOPED_TRACE(listed[damaged].roster.name);
        EXPECT_NE(listed[damaged].problem, "");
        // The problem must name the file, so that a user can tell which one to look at.
        EXPECT_NE(listed[damaged].problem.find(listed[damaged].roster.gamePath), std::string::npos)
            << listed[damaged].problem;
        EXPECT_FALSE(listed[damaged].opponents);
        EXPECT_FALSE(listed[damaged].difference);
    }
    EXPECT_EQ(listed[0].opponents, 1u);
    EXPECT_EQ(listed[3].problem, "");
    ASSERT_TRUE(rosters.Find("By hand"));
    EXPECT_EQ(Cars(rosters.Read(*rosters.Find("By hand"))), Strings{"Cobra"});
    // A damaged roster can still be found by name; the error comes when its entries are read.
    EXPECT_THROW(rosters.Read(*rosters.Find("Cut one")), FileError);
    EXPECT_EQ(Files(game), before);
}

}  // namespace
}  // namespace gh
