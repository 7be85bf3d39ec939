// The kept rosters and the car lists through the built gearhoard-cli.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliGameTest.h"
#include "support/RosterEntries.h"

namespace gh {
namespace {

using Json = nlohmann::json;
using Strings = std::vector<std::string>;
using testing::Contains;
using testing::Outcome;
using testing::RosterOf;

// Runs the history, restore, diff, export-list and import-list commands on a small game folder and
// checks their exit status, output and files. Each command that changes data/opponent.txt first
// puts the old roster in data/history under a time stamp id, and the later steps of a test take
// such ids from the JSON of history to restore, compare or read a kept file. SetUp gives three
// installed cars, two packages and an older backup that holds Alpha alone. Unchanged folders are
// shown by comparing Snapshot from before and after a run. Car names are one-byte game text in
// rosters and packages (Caf\xE9) but UTF-8 in what the program prints.
class HistoryCommands : public testing::CliGameTest {
  protected:
    void SetUp() override {
        CliGameTest::SetUp();
        Write("data/opponent.txt", RosterOf({"Alpha", "Bravo", "Caf\xE9"}));
        Write("Delta.c2c", testing::CarText("Delta"));
        Write("Cafe.c2c", testing::CarText("Caf\xE9"));
        Write("data/OPPONENT.OLD", RosterOf({"Alpha"}));
    }
    // Kept: Alpha Bravo Café (oldest), then the same with Delta.
    Json TwoSaves() {
        // Each of the two commands saves once. The install keeps the three cars and leaves four;
        // the move keeps those four and leaves Bravo first. The order matters, as the tests take
        // index 1 for the roster from before Delta.
        EXPECT_EQ(Gearhoard({"install", "Delta"}).exitCode, 0);
        EXPECT_EQ(Gearhoard({"move", "0", "down"}).exitCode, 0);
        const Outcome history = Gearhoard({"history", "--json"});
        EXPECT_EQ(history.exitCode, 0) << history.err;
        return Json::parse(history.out);
    }
};

TEST_F(HistoryCommands, HistoryListsTheKeptRostersAndRestoreFromPutsOneBack) {
    const Outcome none = Gearhoard({"history"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(Contains(none.out, "no kept rosters")) << none.out;

    const Json kept = TwoSaves();
    ASSERT_EQ(kept.size(), 2u);
    // Newest first; each compared with the current roster, Bravo Alpha Café Delta.
    EXPECT_EQ(kept[0]["opponents"], 4);
    // Alpha Bravo Café Delta against Bravo Alpha Café Delta: swapping two neighbours counts as one
    // move, not two.
    EXPECT_EQ(kept[0]["difference"], "1 moved");
    EXPECT_EQ(kept[1]["opponents"], 3);
    // The counts tell what putting the kept roster back would do to the current one, so Delta,
    // which is missing from the older roster, counts as removed and not as added.
    EXPECT_EQ(kept[1]["removed"], 1);
    EXPECT_EQ(kept[1]["moved"], 1);
    EXPECT_EQ(kept[1]["file"],
              "data\\history\\opponent-" + kept[1]["id"].get<std::string>() + ".txt");
    const std::string oldest = kept[1]["id"];
    const Outcome text = Gearhoard({"history"});
    EXPECT_TRUE(Contains(text.out, oldest + "  ")) << text.out;
    EXPECT_TRUE(Contains(text.out, "3 opponents, 1 removed, 1 moved")) << text.out;

    // Taken after the two saves, so that a refused restore is shown to leave the roster and its
    // history alone.
    const Files before = Snapshot();
    const Outcome unknown = Gearhoard({"restore", "--from", "20000101-000000"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(Contains(unknown.err, "\"20000101-000000\"")) << unknown.err;
    EXPECT_EQ(Snapshot(), before);

    const Outcome restored = Gearhoard({"restore", "--from", oldest});
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(Read("data/opponent.txt"), RosterOf({"Alpha", "Bravo", "Caf\xE9"}));
    // Restoring is itself a save: the roster it replaced becomes the newest entry, making three,
    // and the one restored from stays in the list.
    const Json after = Json::parse(Gearhoard({"history", "--json"}).out);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(Contains(restored.out, "kept as " + after[0]["id"].get<std::string>()))
        << restored.out;
    EXPECT_EQ(Read("data/history/opponent-" + after[0]["id"].get<std::string>() + ".txt"),
              RosterOf({"Bravo", "Alpha", "Caf\xE9", "Delta"}));
    // The direction has turned round: the current roster is now Alpha Bravo Café, so putting the
    // newest kept one back would add Delta and move one car.
    EXPECT_EQ(after[0]["added"], 1);
    EXPECT_EQ(after[0]["removed"], 0);
    EXPECT_EQ(after[0]["moved"], 1);

    // Without --from, the backup as before.
    EXPECT_EQ(Gearhoard({"restore"}).exitCode, 0);
    // The backup still holds the single Alpha from SetUp, so the saves made above have not
    // overwritten it.
    EXPECT_EQ(Read("data/opponent.txt"), RosterOf({"Alpha"}));
}

// Every field of a line, as scripts read them: each count its own, the times in both zones; a
// kept roster that cannot be read is listed with why, the others still compared, and the exit
// status says so, in JSON as in text. A current roster that cannot be read is only a warning.
TEST_F(HistoryCommands, HistoryJsonGivesEveryFieldAndTheErrorsOfUnreadableKeptRosters) {
    Write("data/opponent.txt", RosterOf({"Alpha", "Bravo", "Caf\xE9", "Hotel"}));
    // Putting it back adds three, removes Hotel and moves two of Café, Bravo, Alpha.
    Write("data/history/opponent-20261217-204802.txt",
          RosterOf({"Caf\xE9", "Bravo", "Alpha", "Delta", "Echo", "Foxtrot"}));
    const std::string whole = RosterOf({"Alpha", "Bravo"});
    // Cutting at the last "Top speed" ends the file in the middle of its second car, while its
    // beginning is still that of a whole roster.
    Write("data/history/opponent-20200101-000000.txt", whole.substr(0, whole.rfind("Top speed")));
    const auto history = [this](const Strings& args) {
        ::setenv("TZ", "XYZ-3", 1);  // three hours east of UTC, in the program run below
        const Outcome run = Gearhoard(args);
        ::unsetenv("TZ");
        return run;
    };
    // The id is the time in UTC, and 20:48:02 becomes 23:48:02 three hours east. Of the shared
    // cars, Alpha Bravo Café turns into Café Bravo Alpha, where one can stay in place and two must
    // move.
    const Json readable = {
        {"id", "20261217-204802"},
        {"file", "data\\history\\opponent-20261217-204802.txt"},
        {"replaced", "2026-12-17T20:48:02Z"},
        {"replacedLocal", "2026-12-17 23:48:02"},
        {"opponents", 6},
        {"added", 3},
        {"removed", 1},
        {"moved", 2},
        {"difference", "3 added, 1 removed, 2 moved"},
    };
    // The counts are present as null, not left out, so a script finds the same keys; "difference"
    // is missing altogether. The error is checked apart, as its text is matched in pieces.
    const Json unreadable = {
        {"id", "20200101-000000"},
        {"file", "data\\history\\opponent-20200101-000000.txt"},
        {"replaced", "2020-01-01T00:00:00Z"},
        {"replacedLocal", "2020-01-01 03:00:00"},
        {"opponents", nullptr},
        {"added", nullptr},
        {"removed", nullptr},
        {"moved", nullptr},
    };

    const Outcome json = history({"history", "--json"});
    EXPECT_EQ(json.exitCode, 1) << json.err;
    Json kept = Json::parse(json.out);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], readable);
    ASSERT_TRUE(kept[1].contains("error")) << kept[1];
    const std::string error = kept[1]["error"];
    EXPECT_TRUE(Contains(error, "opponent-20200101-000000.txt")) << error;
    EXPECT_TRUE(Contains(error, "ends inside")) << error;
    // With the error taken out, comparing the whole object also proves that no further field is
    // there.
    kept[1].erase("error");
    EXPECT_EQ(kept[1], unreadable);

    const Outcome text = history({"history"});
    EXPECT_EQ(text.exitCode, 1) << text.err;
    // The text form must carry the same error message as the JSON, after the id and the local
    // time.
    EXPECT_TRUE(Contains(text.out, "20200101-000000  2020-01-01 03:00:00  unreadable: " + error))
        << text.out;
    EXPECT_TRUE(Contains(text.err, "cannot be read")) << text.err;

    // The unreadable one gone and the current roster cut: listed, not compared, and no error.
    std::filesystem::remove(game / "data/history/opponent-20200101-000000.txt");
    // Now the kept roster is whole and the current one is cut, the reverse of the case above. This
    // must give a warning and exit status 0.
    Write("data/opponent.txt", whole.substr(0, whole.rfind("Top speed")));
    for (const Strings& args : {Strings{"history", "--json"}, Strings{"history"}}) {
        const Outcome run = history(args);
        EXPECT_EQ(run.exitCode, 0) << args.size() << run.err;
        EXPECT_TRUE(Contains(run.err, "warning")) << run.err;
    }
    // The number of opponents stays 6, since it comes from the kept roster alone; what needs the
    // current roster becomes null or goes.
    Json uncompared = readable;
    for (const char* field : {"added", "removed", "moved"}) {
        uncompared[field] = nullptr;
    }
    uncompared.erase("difference");
    EXPECT_EQ(Json::parse(history({"history", "--json"}).out), Json::array({uncompared}));
}

TEST_F(HistoryCommands, RestoreFromReplacesARosterThatCannotBeReadKeepingIt) {
    const std::string oldest = TwoSaves()[1]["id"];
    const std::string whole = RosterOf({"Alpha", "Bravo"});
    // Cut inside the second car, so the roster to be replaced cannot be parsed when the restore
    // begins.
    const std::string cut = whole.substr(0, whole.rfind("Top speed"));
    Write("data/opponent.txt", cut);
    const Outcome restored = Gearhoard({"restore", "--from", oldest});
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_TRUE(Contains(restored.err, "warning")) << restored.err;
    EXPECT_EQ(Read("data/opponent.txt"), RosterOf({"Alpha", "Bravo", "Caf\xE9"}));
    const Json kept = Json::parse(Gearhoard({"history", "--json"}).out);
    // The damaged roster is kept byte for byte, so nothing is lost by restoring over it.
    EXPECT_EQ(Read("data/history/opponent-" + kept[0]["id"].get<std::string>() + ".txt"), cut);
}

TEST_F(HistoryCommands, DiffTakesIdsFilesAndTheCurrentRoster) {
    const std::string oldest = TwoSaves()[1]["id"];
    // Lies outside the game folder and is passed by its full path, to show that diff takes files
    // from anywhere. It names Bravo twice to test how duplicates pair up.
    outside.Write("mine.txt", RosterOf({"Delta", "Echo", "Bravo", "Bravo"}));
    const std::string mine = (outside.Path() / "mine.txt").string();
    const struct {
        Strings args;
        int exitCode;
        std::string out;
    } cases[] = {
        {{oldest, "current"}, 0, "+ Delta\n~ Alpha\n"},
        {{"current", oldest}, 0, "- Delta\n~ Bravo\n"},
        {{"data\\OPPONENT.TXT", "current"}, 0, ""},
        {{"data/opponent.old", oldest}, 0, "+ Bravo\n+ Caf\xC3\xA9\n"},
        // The first Bravo pairs with the first; Delta keeps its place before it.
        {{"current", mine}, 0, "+ Echo\n+ Bravo\n- Alpha\n- Caf\xC3\xA9\n~ Bravo\n"},
        {{"current", "20000101-000000"}, 1, ""},
        {{"current", "data/history/none.txt"}, 1, ""},
    };
    for (const auto& c : cases) {
        Strings args{"diff"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const Outcome diff = Gearhoard(args);
        EXPECT_EQ(diff.exitCode, c.exitCode) << diff.err;
        EXPECT_EQ(diff.out, c.out);
        if (c.exitCode != 0) {
            // Both failing rows have the bad argument second, which is why the message is searched
            // for that one.
            EXPECT_TRUE(Contains(diff.err, c.args[1])) << diff.err;
        }
    }
}

TEST_F(HistoryCommands, ExportListWritesTheInstalledNamesAsUtf8) {
    // One name to a line in roster order, with the single byte \xE9 of the file turned into the
    // two bytes \xC3\xA9.
    const std::string names = "Alpha\nBravo\nCaf\xC3\xA9\n";
    const Outcome printed = Gearhoard({"export-list"});
    EXPECT_EQ(printed.exitCode, 0);
    EXPECT_EQ(printed.out, names);

    const std::string file = (outside.Path() / "cars.txt").string();
    const Files before = Snapshot();
    EXPECT_EQ(Gearhoard({"export-list", "-o", file}).exitCode, 0);
    EXPECT_EQ(outside.Read("cars.txt"), names);
    EXPECT_EQ(Snapshot(), before);

    // The folder "no" does not exist, and the export must fail with the file named instead of
    // creating it.
    const Outcome nowhere =
        Gearhoard({"export-list", "-o", (outside.Path() / "no/cars.txt").string()});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_TRUE(Contains(nowhere.err, "cars.txt")) << nowhere.err;
}

TEST_F(HistoryCommands, ImportListInstallsTheNamedCarsOrNothingWhenOneIsMissing) {
    // Packs the awkward forms into one list: a byte order mark, a comment, CRLF line ends, an
    // empty line, a name given twice and a last line without an end.
    const std::string list =
        "\xEF\xBB\xBF# shared by a friend\r\nDelta\r\n\r\nCaf\xC3\xA9\r\nDelta";
    // Nobody is a name without a car, while #Ghost is a comment and must not be reported as
    // missing.
    const std::string withMissing = "Delta\nNobody\n#Ghost\nCaf\xC3\xA9\n";
    const struct {
        const char* what;
        std::string list;
        Strings flags;
        int exitCode;
        Strings installed;  // empty: unchanged
    } cases[] = {
        {"replaces", list, {}, 0, {"Delta", "Caf\xE9", "Delta"}},
        {"appends",
         list,
         {"--append"},
         0,
         {"Alpha", "Bravo", "Caf\xE9", "Delta", "Caf\xE9", "Delta"}},
        {"a missing name changes nothing", withMissing, {}, 1, {}},
        {"a missing name with --append changes nothing", withMissing, {"--append"}, 1, {}},
        // Saved without it, and still told by the exit code, as for a script.
        {"a missing name skipped", withMissing, {"--skip-missing"}, 1, {"Delta", "Caf\xE9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from the same three cars and an empty history; otherwise the count of
        // one kept roster below would include saves of earlier rows.
        Write("data/opponent.txt", RosterOf({"Alpha", "Bravo", "Caf\xE9"}));
        std::filesystem::remove_all(game / "data/history");
        outside.Write("list.txt", c.list);
        const Files before = Snapshot();
        Strings args{"import-list", (outside.Path() / "list.txt").string()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        const Outcome run = Gearhoard(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (c.installed.empty()) {
            EXPECT_EQ(Snapshot(), before);
        } else {
            // Order and repeats of the list are kept: Delta twice in the list gives two Deltas,
            // from a single package.
            EXPECT_EQ(Read("data/opponent.txt"), RosterOf(c.installed));
            // Nothing exported for the cars that left: the replaced roster is kept instead.
            EXPECT_FALSE(std::filesystem::exists(game / "Alpha.C2C"));
            EXPECT_EQ(Json::parse(Gearhoard({"history", "--json"}).out).size(), 1u);
        }
        if (c.list == withMissing) {
            // The missing name is reported whether the import is refused or goes on with
            // --skip-missing.
            EXPECT_TRUE(Contains(run.err, "\"Nobody\"")) << run.err;
            EXPECT_FALSE(Contains(run.err, "Ghost")) << run.err;
        }
    }
}

}  // namespace
}  // namespace gh
