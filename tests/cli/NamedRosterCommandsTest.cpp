// The named rosters through the built gearhoard-cli.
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

// The named roster file of `cars` under `name`, as a save writes it.
std::string NamedFile(const std::string& name, const Strings& cars) {
    // The first character of the plain roster, its count, is replaced by the count and the name
    // comment. Just one character is dropped, so this holds for up to nine cars. The name must be
    // given in game text (Caf\xE9), not in UTF-8.
    return std::to_string(cars.size()) + " // roster name: " + name + RosterOf(cars).substr(1);
}

// Runs the commands that save, list, use, rename and delete rosters under a name, and checks the
// files they leave. A named roster is a file in data/rosters whose first line carries the name;
// using it writes data/opponent.txt. Rosters that are replaced or deleted, whether named or
// current, go to the same data/history, from where save-roster --from can fetch them by id. The
// tests therefore read the newest history entry straight after the command whose effect they
// check.
class NamedRosterCommands : public testing::CliGameTest {
  protected:
    void SetUp() override {
        CliGameTest::SetUp();
        Write("data/opponent.txt", RosterOf({"Alpha", "Bravo", "Caf\xE9"}));
        Write("Delta.c2c", testing::CarText("Delta"));
        Write("data/OPPONENT.OLD", RosterOf({"Alpha"}));
    }
    // Expects status 0, so it does not suit a folder with a damaged named roster, for which the
    // command exits with 1.
    Json Listed() {
        const Outcome run = Gearhoard({"rosters", "--json"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Json::parse(run.out);
    }
    // The history is listed newest first, so index 0 is what the last command kept. At least one
    // roster must have been kept before.
    std::string NewestKept() { return Json::parse(Gearhoard({"history", "--json"}).out)[0]["id"]; }
};

TEST_F(NamedRosterCommands, SaveListUseRenameAndDeleteThenBringOneBack) {
    const Outcome none = Gearhoard({"rosters"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(Contains(none.out, "no named rosters")) << none.out;

    // Names are UTF-8 on the command line, game text in the file.
    const Outcome saved = Gearhoard({"save-roster", "Caf\xC3\xA9: three"});
    EXPECT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_TRUE(Contains(saved.out, "data\\rosters\\Caf\xC3\xA9_ three.txt")) << saved.out;
    // The colon becomes an underscore in the file name, while the first line inside keeps the name
    // as it was given. So the name shown in lists cannot be taken from the file name alone.
    EXPECT_EQ(Read("data/rosters/Caf\xC3\xA9_ three.txt"),
              NamedFile("Caf\xE9: three", {"Alpha", "Bravo", "Caf\xE9"}));

    ASSERT_EQ(Gearhoard({"install", "Delta"}).exitCode, 0);
    const Json listed = Listed();
    ASSERT_EQ(listed.size(), 1u);
    // As in the history, the counts tell what using the roster would do to the current one: Delta,
    // installed since, would be removed. The outer parentheses keep the commas between the braces
    // from splitting the macro's arguments.
    EXPECT_EQ(listed[0], (Json{{"name", "Caf\xC3\xA9: three"},
                               {"file", "data\\rosters\\Caf\xC3\xA9_ three.txt"},
                               {"opponents", 3},
                               {"added", 0},
                               {"removed", 1},
                               {"moved", 0},
                               {"difference", "1 removed"}}));
    const Outcome text = Gearhoard({"rosters"});
    EXPECT_TRUE(Contains(text.out, "\"Caf\xC3\xA9: three\"  3 opponents, 1 removed")) << text.out;

    // One save, which keeps the roster it replaces.
    const Outcome used = Gearhoard({"use-roster", "Caf\xC3\xA9: three"});
    EXPECT_EQ(used.exitCode, 0) << used.err;
    EXPECT_EQ(Read("data/opponent.txt"), RosterOf({"Alpha", "Bravo", "Caf\xE9"}));
    // Must be read before the deletion below, which adds a newer entry to the same history.
    const std::string replaced = NewestKept();
    EXPECT_TRUE(Contains(used.out, "kept as " + replaced)) << used.out;
    EXPECT_EQ(Read("data/history/opponent-" + replaced + ".txt"),
              RosterOf({"Alpha", "Bravo", "Caf\xE9", "Delta"}));

    const Outcome renamed = Gearhoard({"rename-roster", "Caf\xC3\xA9: three", "Three"});
    EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
    EXPECT_EQ(Listed()[0]["name"], "Three");
    // Renaming moves the file to one named after the new name and leaves none under the old.
    EXPECT_FALSE(std::filesystem::exists(game / "data/rosters/Caf\xC3\xA9_ three.txt"));

    const Outcome deleted = Gearhoard({"delete-roster", "Three"});
    EXPECT_EQ(deleted.exitCode, 0) << deleted.err;
    EXPECT_EQ(Listed().size(), 0u);
    const std::string kept = NewestKept();
    EXPECT_TRUE(Contains(deleted.out, "kept in data\\history as " + kept)) << deleted.out;

    // The id of the deleted roster serves as the source of a new one, so a deletion can be undone
    // from the history.
    const Outcome back = Gearhoard({"save-roster", "Three", "--from", kept});
    EXPECT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(Read("data/rosters/Three.txt"), NamedFile("Three", {"Alpha", "Bravo", "Caf\xE9"}));
}

TEST_F(NamedRosterCommands, ReplacingNeedsReplaceAndKeepsTheReplacedOne) {
    ASSERT_EQ(Gearhoard({"save-roster", "Mine"}).exitCode, 0);
    // Makes the current roster differ from the saved one, so that the files show which of the two
    // was written.
    ASSERT_EQ(Gearhoard({"install", "Delta"}).exitCode, 0);
    const Files before = Snapshot();
    const Outcome refused = Gearhoard({"save-roster", "Mine"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(Contains(refused.err, "--replace")) << refused.err;
    // The refusal must leave both the named roster and the history untouched.
    EXPECT_EQ(Snapshot(), before);

    const Outcome replaced = Gearhoard({"save-roster", "Mine", "--replace"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(Read("data/rosters/Mine.txt"),
              NamedFile("Mine", {"Alpha", "Bravo", "Caf\xE9", "Delta"}));
    const std::string kept = NewestKept();
    EXPECT_TRUE(Contains(replaced.out, "kept as " + kept)) << replaced.out;
    // The replaced file is kept whole, with its name line, and not as a plain roster.
    EXPECT_EQ(Read("data/history/opponent-" + kept + ".txt"),
              NamedFile("Mine", {"Alpha", "Bravo", "Caf\xE9"}));
}

TEST_F(NamedRosterCommands, WhatCannotBeDoneExitsWithOneAndChangesNothing) {
    ASSERT_EQ(Gearhoard({"save-roster", "Mine"}).exitCode, 0);
    ASSERT_EQ(Gearhoard({"save-roster", "Other"}).exitCode, 0);
    // One snapshot serves all the rows, since none of them may change anything; a row that did
    // would make the later ones fail too.
    const Files before = Snapshot();
    const struct {
        Strings args;
        const char* says;
    } cases[] = {
        {{"save-roster", "\xCE\xA9mega"}, "code page"},
        {{"save-roster", ""}, "empty"},
        {{"save-roster", "New", "--from", "20000101-000000"}, "\"20000101-000000\""},
        {{"use-roster", "mine"}, "\"mine\""},
        {{"rename-roster", "Mine", "Other"}, "\"Other\" is kept there already"},
        {{"rename-roster", "Nope", "New"}, "\"Nope\""},
        {{"delete-roster", "MINE"}, "\"MINE\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const Outcome run = Gearhoard(c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(Contains(run.err, "gearhoard-cli: ")) << run.err;
        EXPECT_TRUE(Contains(run.err, c.says)) << run.err;
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(NamedRosterCommands, ADamagedNamedRosterIsListedWithWhyAndTheExitStatusSaysSo) {
    ASSERT_EQ(Gearhoard({"save-roster", "Good"}).exitCode, 0);
    const std::string whole = NamedFile("Cut", {"Alpha", "Bravo"});
    // The file breaks off inside its second car, after a complete name line.
    Write("data/rosters/Cut.txt", whole.substr(0, whole.rfind("Top speed")));
    const Outcome run = Gearhoard({"rosters", "--json"});
    EXPECT_EQ(run.exitCode, 1);
    const Json listed = Json::parse(run.out);
    ASSERT_EQ(listed.size(), 2u);
    // Cut is listed before Good although it was written later, and its damage does not stop Good
    // from being compared.
    EXPECT_EQ(listed[0]["name"], "Cut");
    EXPECT_EQ(listed[0]["opponents"], nullptr);
    EXPECT_TRUE(Contains(listed[0]["error"], "data\\rosters\\Cut.txt")) << listed[0];
    EXPECT_EQ(listed[1]["difference"], "the same");
    EXPECT_TRUE(Contains(run.err, "cannot be read")) << run.err;
}

TEST_F(NamedRosterCommands, UseRosterIsRefusedWhenAnotherProgramChangedTheRosterSinceTheLoad) {
    ASSERT_EQ(Gearhoard({"prepare"}).exitCode, 0);
    ASSERT_EQ(Gearhoard({"save-roster", "Short"}).exitCode, 0);
    // Differs from both the saved roster and the one swapped in, so the final check can tell which
    // writer came last.
    Write("data/opponent.txt", RosterOf({"Alpha"}));
    const std::string theirs = RosterOf({"Alpha", "Other"});
    outside.Write("theirs.txt", theirs);
    ::setenv("LD_PRELOAD", CHANGE_ON_OPEN, 1);
    ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
    ::setenv("GH_CHANGE_AT_OPEN", "2", 1);
    ::setenv("GH_CHANGE_WITH", (outside.Path() / "theirs.txt").c_str(), 1);
    // The preloaded library puts theirs.txt in place of the roster while this run is under way.
    // AddressSanitizer normally insists on being loaded first, so that check is turned off for the
    // run.
    const Outcome run = Gearhoard({"use-roster", "Short"});
    // Cleared before any further program is started, or the swap would happen there too.
    for (const char* name : {"LD_PRELOAD", "ASAN_OPTIONS", "GH_CHANGE_AT_OPEN", "GH_CHANGE_WITH"}) {
        ::unsetenv(name);
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Contains(run.err, "another program changed it since it was loaded")) << run.err;
    // The other program's roster must survive: the save is refused instead of overwriting a change
    // the user has not seen.
    EXPECT_EQ(Read("data/opponent.txt"), theirs);
}

}  // namespace
}  // namespace gh
