/*
 * Runs the real program on small game folders to pin down its check and restore commands. A test
 * writes files, runs a command, and compares exit code, standard output and standard error with
 * the exact text expected. Snapshots of the game folder taken before and after show whether a run
 * touched a file. Check reports findings on standard output and exits with 1 once there is an
 * error among them, while warnings alone leave it at 0. Restore swaps the roster for its backup
 * and keeps the replaced one.
 */
#include <gtest/gtest.h>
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
using Files = testing::CliGameTest::Files;

using testing::Outcome;

class CheckRestore : public testing::CliGameTest {
  protected:
    // The base class creates the game folder, so it goes first. The archive written here is part
    // of the folder from then on and has to appear in full listings such as the one in the restore
    // test.
    void SetUp() override {
        CliGameTest::SetUp();
        // Any picture archive gives a car a picture (black when it holds none).
        Write("data/intrface/carimage/IMAGECI.TWT", "");
    }
};

std::string Text(const std::string& car) {
    fixtures::OpponentEntry entry;
    entry.values = {"Driver",    "DRV",   car,    "5",      "1000",    "Y",
                    "IMAGE.PIX", "Speed", "Mass", "Engine", "About it"};
    return fixtures::EntryText(entry);
}

const std::string kCount3 = "3\r\n\r\n// Opponent 0\r\n" + Text("Falcon") + "\r\n\r\nEND\r\n";

TEST_F(CheckRestore, CheckReportsLikeACompilerAndChangesNothing) {
    Write("data/opponent.txt", kCount3);
    Write("Falcon.c2c", Text("Falcon"));
    // The file name is UTF-8 and the contents use the single byte E9 for the same letter; the
    // report shows both as UTF-8. With "//" directly after "RS", the S is lost and the car reads
    // as "R" after the space.
    Write("Caf\xC3\xA9.c2c", Text("Caf\xE9 RS// note"));
    Write("broken.c2c", "// Opponent 1\r\nDriver\r\nDRV\r\nBroken\r\n5\r\n");
    const Files before = Snapshot();

    Outcome text = Gearhoard({"check"});
    EXPECT_EQ(text.exitCode, 1);
    // The packages come in file name order and the roster last. The totals go to standard error,
    // which leaves standard output with nothing but findings.
    EXPECT_EQ(text.out,
              "broken.c2c:2: error: no entry: the file holds 4 value lines where an entry needs "
              "11, so the installer skips it; this line would be value 1 (driver)\n"
              "Caf\xC3\xA9.c2c:3: warning: \"//\" follows value 3 (car) directly, so the "
              "character before it is lost: the installer reads \"Caf\xC3\xA9 R\", not "
              "\"Caf\xC3\xA9 RS\"; put a space before \"//\"\n"
              "data\\opponent.txt:1: warning: the count says 3, but the roster holds 1 entry: "
              "the installer goes by the entries and writes 1 when it saves\n");
    EXPECT_EQ(text.err, "gearhoard-cli: 1 error, 2 warnings\n");

    Outcome json = Gearhoard({"check", "--json"});
    EXPECT_EQ(json.exitCode, 1);
    // The JSON findings keep the order of the text report, so index 0 is broken.c2c and index 1
    // the lost character.
    Json findings = Json::parse(json.out);
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[1]["file"], "Caf\xC3\xA9.c2c");
    EXPECT_EQ(findings[1]["line"], 3);
    EXPECT_EQ(findings[1]["severity"], "warning");
    EXPECT_EQ(findings[1]["kind"], "lost-character");
    EXPECT_NE(findings[1]["message"].get<std::string>().find("reads \"Caf\xC3\xA9 R\""),
              std::string::npos);
    EXPECT_EQ(findings[0]["severity"], "error");
    // Neither run left anything behind, not even a roster backup.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CheckRestore, CheckNamesTheFilesAsGiven) {
    Write("Falcon.c2c", Text("Falcon"));
    // A byte for byte copy under another name, so it earns two warnings: same car and same
    // contents.
    Write("packs/Falcon-copy.c2c", Text("Falcon"));
    Write("data/OPPONENT.OLD", kCount3);

    // Warnings alone: success. The folder's own copy of a given file is no duplicate of it.
    Outcome run = Gearhoard({"check", "packs/falcon-copy.C2C", "Falcon.c2c", "data\\opponent.old"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The ending shared by both warnings about equal bytes.
    const std::string sameBytes =
        ", so one of them is enough; \"gearhoard-cli remove-duplicates\" keeps the first of the "
        "game folder's in file name order and moves the others to data\\removed\\\n";
    // Findings follow the order of the arguments and repeat their spelling, though the file on
    // disk is Falcon-copy.c2c. Each of the two packages is reported against the other.
    EXPECT_EQ(run.out,
              "packs/falcon-copy.C2C:3: warning: car \"Falcon\" is also the car of "
              "\"Falcon.c2c\": the available list shows it 2 times, and players cannot tell "
              "which is which\n"
              "packs/falcon-copy.C2C:3: warning: the package holds the very bytes of "
              "\"Falcon.c2c\"" +
                  sameBytes +
                  "Falcon.c2c:3: warning: car \"Falcon\" is also the car of "
                  "\"packs/falcon-copy.C2C\": the available list shows it 2 times, and players "
                  "cannot tell which is which\n"
                  "Falcon.c2c:3: warning: the package holds the very bytes of "
                  "\"packs/falcon-copy.C2C\"" +
                  sameBytes +
                  "data\\opponent.old:1: warning: the count says 3, but the roster holds 1 entry: "
                  "the installer goes by the entries and writes 1 when it saves\n");
    EXPECT_EQ(run.err, "");

    // A file that cannot be opened is itself a finding: it goes to standard output, without a line
    // number, and counts as an error.
    Outcome missing = Gearhoard({"check", "nothing.c2c"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out,
              "nothing.c2c: error: cannot open nothing.c2c: No such file or directory; the "
              "installer stops loading at this file\n");
}

TEST_F(CheckRestore, CheckOfACleanOrUnpreparedFolder) {
    // RosterText writes a count that fits its entries, so unlike kCount3 this roster gives no
    // warning.
    Write("data/opponent.txt", fixtures::RosterText(Strings{Text("Falcon")}));
    Write("Falcon.c2c", Text("Falcon"));
    Outcome clean = Gearhoard({"check"});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.out, "");
    EXPECT_EQ(clean.err, "");

    // Before first use the roster is still in the main archive, so there is none to read yet.
    std::filesystem::remove(game / "data/opponent.txt");
    Write("data.twt", "");
    Outcome unprepared = Gearhoard({"check"});
    EXPECT_EQ(unprepared.exitCode, 0);
    EXPECT_EQ(unprepared.out.rfind("data.twt: warning: not unpacked yet: ", 0), 0u);
    // One line break means one finding: the missing roster is not reported on top of the archive.
    EXPECT_EQ(std::count(unprepared.out.begin(), unprepared.out.end(), '\n'), 1);
}

TEST_F(CheckRestore, RestorePutsTheBackupBackWithoutPreparingFirst) {
    const std::string backup = fixtures::RosterText(Strings{Text("Falcon")});
    // Shares no car with the backup, so the listing below shows plainly which roster ended up
    // where.
    const std::string edited = fixtures::RosterText(Strings{Text("Mamba"), Text("Viper")});
    Write("data.twt", "");  // preparing would retire it
    Write("data/opponent.txt", edited);
    // Spelled unlike the name in the messages. The file is found all the same and keeps its own
    // spelling.
    Write("data/Opponent.Old", backup);

    Outcome restore = Gearhoard({"restore"});
    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    // Kept in the history as every save keeps the roster it replaces, and in its own slot.
    const std::string said =
        "restored data\\opponent.txt from data\\OPPONENT.OLD; the roster it replaced is kept as "
        "data\\opponent.before-restore.txt and in data\\history as ";
    // Has to hold before the id is cut out, as the next line counts on the output being at least
    // this long.
    ASSERT_EQ(restore.out.rfind(said, 0), 0u) << restore.out;
    // The id is what stands between the fixed sentence and the closing line break; the 1 taken off
    // is that line break.
    const std::string id = restore.out.substr(said.size(), restore.out.size() - said.size() - 1);
    // Files is a sorted vector, so this list has to be in byte order: "data.twt" comes before
    // "data/" because a dot sorts before a slash. Being complete, it also proves that data.twt was
    // not retired.
    EXPECT_EQ(Snapshot(), (Files{{"data.twt", ""},
                                 {"data/Opponent.Old", backup},
                                 {"data/history/opponent-" + id + ".txt", edited},
                                 {"data/intrface/carimage/IMAGECI.TWT", ""},
                                 {"data/opponent.before-restore.txt", edited},
                                 {"data/opponent.txt", backup}}));

    // A second restore finds nothing to do. It must not add to the history or overwrite
    // opponent.before-restore.txt, which still holds the edited roster.
    const Files restored = Snapshot();
    Outcome again = Gearhoard({"restore"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out.rfind("data\\opponent.txt already is the roster backed up", 0), 0u);
    EXPECT_EQ(Snapshot(), restored);
}

// With no backup the roster has to stay even though its count is wrong: restore puts a file back
// and does not repair one.
TEST_F(CheckRestore, RestoreWithoutABackupChangesNothing) {
    Write("data/opponent.txt", kCount3);
    const Files before = Snapshot();
    Outcome restore = Gearhoard({"restore"});
    EXPECT_EQ(restore.exitCode, 1);
    EXPECT_EQ(restore.out, "");
    EXPECT_EQ(restore.err,
              "gearhoard-cli: nothing to restore: there is no roster backup data\\OPPONENT.OLD "
              "(the installer makes it the first time it is used); nothing was changed\n");
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace gh
