/*
 * Feeds package and roster texts to RosterCheck and compares its findings, mostly in the short
 * form Brief makes and word for word where the message matters. Checked writes the bytes to a
 * temporary folder and hands the check a function that opens them, with FakeArtwork standing in
 * for the preview table. Findings gather in a Checked until they are asked for, so the table tests
 * make a new one for each case, while the test of duplicates depends on sharing one. The last test
 * covers how a file name is matched to a car name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "check/PackageNameFit.h"
#include "check/RosterCheck.h"
#include "fixtures/OpponentText.h"
#include "previews/CPreviewTable.h"
#include "support/RosterTestSupport.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using testing::CarEntry;

// Every image has artwork except "GHOST" (and the empty name).
std::int32_t FakeArtwork(const std::string& base) {
    // The argument is the image name without its extension: "GHOST.PIX" is asked for as "GHOST". A
    // negative result means no artwork; any other is an index.
    return base.empty() || base == "GHOST" ? -1 : 0;
}

// The findings as "line severity kind", which is what most cases pin down.
Strings Brief(const std::vector<Finding>& findings) {
    Strings brief;
    for (const Finding& finding : findings) {
        brief.push_back(std::to_string(finding.line) +
                        (finding.severity == Finding::Severity::Error ? " error " : " warning ") +
                        finding.kind);
    }
    return brief;
}

struct Checked {
    // The three members are initialised in this order and each needs the one before it: the folder
    // takes the path, the check takes the folder.
    testing::TempFolder temp;
    GameFolder folder{temp.Path()};
    RosterCheck check{folder, FakeArtwork};

    void Package(const std::string& name, const std::string& bytes) {
        temp.Write(name, bytes);
        // The function holds its own copy of the name, so it does not depend on the parameter
        // living on.
        check.CheckPackage(name, [this, name] { return folder.Open(name); });
    }
    void Roster(const std::string& bytes) {
        // Written with "/" but opened with "\\", so the folder has to resolve the game's own
        // separator on every system.
        temp.Write("data/opponent.txt", bytes);
        check.CheckRoster("data\\opponent.txt",
                          [this] { return folder.Open("data\\opponent.txt"); });
    }
    // The message of the only finding of that kind.
    std::string Message(const std::string& kind) const {
        // Stays empty when there is no finding of that kind, so a missing finding fails the
        // caller's comparison.
        std::string message;
        for (const Finding& finding : check.Findings()) {
            if (finding.kind == kind) {
                EXPECT_EQ(message, "") << "more than one " << kind;
                message = finding.message;
            }
        }
        return message;
    }
};

// Every line is ended, the last one too, so texts can be joined without running two lines
// together.
std::string Lines(const Strings& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Eleven values of car "Falcon"; `change` edits them first.
std::string Package(const std::function<void(fixtures::OpponentEntry&)>& change = {}) {
    fixtures::OpponentEntry entry = CarEntry("Falcon");
    // Calling an empty std::function would throw, and the default argument is one.
    if (change) {
        change(entry);
    }
    return fixtures::EntryText(entry);
}

// Covers what a package can lose on its way through the installer, from a single character to a
// whole entry, and the line each loss is reported on.
TEST(RosterCheck, PackageFindingsByLine) {
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
        Strings expected;
    };
    const std::string tenValues = Lines(Strings(10, "value"));
    const std::vector<Case> cases = {
        {"a clean package", "Falcon.c2c", Package(), {}},
        {"headers and notes",
         "Falcon.c2c",
         "// Opponent 12\r\n// tuned\r\n" + Package([](auto& e) { e.values[3] += " // fast"; }),
         {}},
        {"ten values", "Falcon.c2c", "// Opponent 3\r\n\r\n" + tenValues, {"3 error no-entry"}},
        {"an empty file", "Falcon.c2c", "", {"1 error no-entry"}},
        {"comments only", "Falcon.c2c", "// nothing yet\r\n", {"1 error no-entry"}},
        {"a value touching its comment",
         "Falcon.c2c",
         Package([](auto& e) { e.values[4] = "25000// was 30000"; }),
         {"5 warning lost-character"}},
        {"a tab before a comment",
         "Falcon.c2c",
         Package([](auto& e) { e.values[4] = "25000\t// was 30000"; }),
         {}},
        {"a one-character value touching its comment",
         "Falcon.c2c",
         Package([](auto& e) { e.values[3] = "7// strength"; }),
         {"1 error no-entry", "4 error lost-value"}},
        {"a comment taken for a header",
         "Falcon.c2c",
         Package([](auto& e) {
             // Starts like a header but has no number after the word, so it is reported as
             // dropped, as are headers without the blank or with a note behind the number. Plain
             // comments such as "// tuned" are not reported.
             e.comments = {{2, "// Opponents like this one"}};
         }),
         {"2 warning dropped-line"}},
        {"a header without a space before its number",
         "Falcon.c2c",
         "// Opponent12\r\n" + Package(),
         {"1 warning dropped-line"}},
        {"a header with a note",
         "Falcon.c2c",
         "// Opponent 4 (from my old roster)\r\n" + Package(),
         {"1 warning dropped-line"}},
        {"a second entry",
         "Falcon.c2c",
         Package() + "// another\r\n" + Package(),
         {"13 warning ignored-lines"}},
        {"no artwork",
         "Falcon.c2c",
         Package([](auto& e) { e.values[6] = "GHOST.PIX"; }),
         {"7 warning no-artwork"}},
        {"an image name too short",
         "Falcon.c2c",
         Package([](auto& e) { e.values[6] = "X.P"; }),
         {"7 warning no-artwork"}},
        {"an image name reaching out",
         "Falcon.c2c",
         Package([](auto& e) { e.values[6] = "..\\..\\EVIL.PIX"; }),
         {"7 warning unsafe-image-name"}},
        {"a file name about another car",
         "newcar01.c2c",
         Package(),
         {"3 warning file-name-mismatch"}},
        {"a car name no file can have",
         "Falcon.c2c",
         Package([](auto& e) { e.values[2] = "Falcon 4/4?"; }),
         {"3 warning unusable-car-name"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Checked checked;
        checked.Package(test.file, test.bytes);
        EXPECT_EQ(Brief(checked.check.Findings()), test.expected);
        for (const Finding& finding : checked.check.Findings()) {
            EXPECT_EQ(finding.file, test.file);
        }
    }
}

// Pins whole messages, since they quote values worked out from the input: the shortened name, the
// paths that were searched, the value count and the name an export would use.
TEST(RosterCheck, MessagesSayWhatTheInstallerReads) {
    Checked checked;
    // Two faults in one package, on different values, must give two separate findings.
    checked.Package("Sable.c2c", Package([](auto& e) {
                        e.values[2] = "Sable RS// street version";
                        e.values[6] = "GHOST.PIX";
                    }));
    EXPECT_EQ(checked.Message("lost-character"),
              "\"//\" follows value 3 (car) directly, so the character before it is lost: the "
              "installer reads \"Sable R\", not \"Sable RS\"; put a space before \"//\"");
    EXPECT_EQ(checked.Message("no-artwork"),
              "no artwork for image \"GHOST\": neither data\\intrface\\carimage\\GHOSTCI.TWT nor "
              "data\\intrface\\carimage\\GHOSTCI\\PIX16\\GHOSTA.PIX exists, so the car has no "
              "preview picture");

    Checked unfinished;
    // The comment is not counted as a value line: the message speaks of 10, not 11.
    unfinished.Package("Unfinished.c2c", "// notes\r\n" + Lines(Strings(10, "value")));
    EXPECT_EQ(unfinished.Message("no-entry"),
              "no entry: the file holds 10 value lines where an entry needs 11, so the installer "
              "skips it; this line would be value 1 (driver)");

    Checked unusable;
    // Takes the name the export would choose first: "/" and ":" both become "_", which gives
    // "Arden 4_4_". As that is in use, the message has to name "Arden 4_4_ (2).C2C".
    unusable.temp.Write("Arden 4_4_.C2C", "someone else's");
    unusable.Package("arden.c2c", Package([](auto& e) { e.values[2] = "Arden 4/4:"; }));
    EXPECT_EQ(unusable.Message("unusable-car-name"),
              "car name \"Arden 4/4:\" cannot be a file name: exporting this car writes the "
              "package \"Arden 4_4_ (2).C2C\"");

    Checked control;
    // The name holds a real tab, which the message has to show as the visible text \x09. The "//"
    // takes the last "e" of "here", leaving "her".
    control.Package("x.c2c", Package([](auto& e) { e.values[2] = "Tab\there//x"; }));
    EXPECT_NE(control.Message("lost-character").find("reads \"Tab\\x09her\""), std::string::npos);
}

// Uses the real preview table in place of FakeArtwork, so the check and the preview must agree on
// what counts as artwork. The folders are written in mixed case, and the lookup has to find them
// all the same.
TEST(RosterCheck, ArtworkIsLookedForAsThePreviewTableDoes) {
    Checked checked;
    // ARCH has an archive, though an unreadable one, and LOOSE has its loose "A" picture, though
    // an empty one; both count. HALF has only a "B" picture and NONE has nothing, so these two are
    // reported.
    checked.temp.Write("DATA/Intrface/CARIMAGE/archci.twt", "not even an archive");
    checked.temp.Write("DATA/Intrface/CARIMAGE/LOOSECI/PIX16/LOOSEA.PIX", "");
    checked.temp.Write("DATA/Intrface/CARIMAGE/HALFCI/PIX16/HALFB.PIX", "");
    // Declared before the check, whose function refers to it and must not outlive it.
    CPreviewTable previews(checked.folder);
    RosterCheck check(checked.folder,
                      [&](const std::string& base) { return previews.GetPreviewIndex(base); });
    for (const char* image : {"ARCH.PIX", "LOOSE.PIX", "HALF.PIX", "NONE.PIX"}) {
        // The file name repeats the car name, and each image gets its own car. That keeps mismatch
        // and duplicate findings out, so only artwork can be reported.
        std::string name = std::string(image) + ".c2c";
        checked.temp.Write(name, Package([&](auto& e) {
                               e.values[2] = image;
                               e.values[6] = image;
                           }));
        check.CheckPackage(name, [&] { return checked.folder.Open(name); });
    }
    // A picture archive that cannot be read still counts: the picture is drawn black.
    Strings files;
    for (const Finding& finding : check.Findings()) {
        EXPECT_EQ(finding.kind, "no-artwork");
        files.push_back(finding.file);
    }
    EXPECT_EQ(files, (Strings{"HALF.PIX.c2c", "NONE.PIX.c2c"}));
}

TEST(RosterCheck, RosterFindingsByLine) {
    struct Case {
        const char* name;
        std::string bytes;
        Strings expected;
    };
    const std::string falcon = testing::CarText("Falcon");
    const std::string mamba = testing::CarText("Mamba");
    const std::string two = fixtures::RosterText(Strings{falcon, mamba});
    // Cuts the text where its last "The " begins, which is the start of value 11. If the sample
    // text lost that word, rfind would find nothing and the entry would stay whole.
    std::string shortMamba = mamba.substr(0, mamba.rfind("The "));  // ten values
    const std::vector<Case> cases = {
        {"as the installer saves it", two, {}},
        {"an empty roster", fixtures::RosterText(Strings{}), {}},
        {"a comment between entries",
         "2\r\n" + falcon + "// Opponent 1\r\n// note\r\n" + mamba,
         {}},
        {"a count that is wrong", "3" + two.substr(1), {"1 warning count-mismatch"}},
        {"a comment on the count", "2 // two cars" + two.substr(1), {"1 warning count-line"}},
        // The count becomes the first value, so every value moves one entry down (the image file
        // of the shifted entries is "Y", and the last entry is left short).
        {"a comment before the count",
         "// my roster\r\n" + two,
         {"1 error count-line", "10 warning no-artwork", "24 warning no-artwork",
          "29 error incomplete-entry"}},
        {"blanks before the count",
         "\r\n  \r\n" + two,
         {"2 error count-line", "11 warning no-artwork", "25 warning no-artwork",
          "30 error incomplete-entry"}},
        // And here one value up: the second entry takes END as its description.
        {"no count",
         falcon + mamba + "END\r\n",
         {"1 error count-line", "23 error incomplete-entry"}},
        {"lines after END", two + "\r\n// more\r\nstray\r\n", {"33 error after-end"}},
        {"a comment in an empty roster", "0\r\n// none\r\nEND\r\n", {"2 error dropped-line"}},
        {"a short last entry",
         "2\r\n" + falcon + shortMamba,
         {"1 warning count-mismatch", "13 error incomplete-entry"}},
        {"a short last entry that takes END",
         "2\r\n" + falcon + shortMamba + "END\r\n",
         {"23 error incomplete-entry"}},
        {"an entry after END",
         two + mamba,
         {"1 warning count-mismatch", "31 warning after-end", "37 warning no-artwork",
          "42 error incomplete-entry"}},
        {"a lost character",
         "1\r\n" + Package([](auto& e) { e.values[3] = "17//x"; }) + "END\r\n",
         {"5 warning lost-character"}},
        {"a line of blanks for a count", "\r\n \r\n", {"2 error count-line"}},
        {"no line at all", "\r\n\r\n", {"0 error empty-roster"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Checked checked;
        checked.Roster(test.bytes);
        EXPECT_EQ(Brief(checked.check.Findings()), test.expected);
    }
}

TEST(RosterCheck, CountLineMessagesNameWhereTheFirstEntryBegins) {
    Checked comment;
    comment.Roster("// my roster\r\n" + fixtures::RosterText(Strings{testing::CarText("A")}));
    EXPECT_EQ(comment.Message("count-line"),
              "the installer takes the first line that holds anything for the entry count and "
              "discards it unread: this comment is lost on load, and the first entry begins at "
              "line 2 (\"1\")");

    // One entry and two entries are worded differently; the short check further down covers the
    // plural.
    Checked wrong;
    wrong.Roster("30\r\n" + testing::CarText("A") + "END\r\n");
    EXPECT_EQ(wrong.Message("count-mismatch"),
              "the count says 30, but the roster holds 1 entry: the installer goes by the "
              "entries and writes 1 when it saves");
    Checked two;
    two.Roster("3\r\n" + testing::CarText("A") + testing::CarText("B") + "END\r\n");
    EXPECT_NE(two.Message("count-mismatch").find("holds 2 entries:"), std::string::npos);

    Checked after;
    // Only the first line after END gets a finding, and the message counts the rest: "one" is
    // reported, "two" is the 1 more below.
    after.Roster(fixtures::RosterText(Strings{}) + "one\r\ntwo\r\n");
    EXPECT_EQ(after.Message("after-end"),
              "this line comes after \"END\" (as do 1 more below): the installer does not read "
              "it and drops it when it saves");
}

// The message for Falcon.c2c names Falcon2.c2c, which is checked after it, so duplicates can be
// settled only once the packages are all known.
TEST(RosterCheck, CarsInSeveralPackagesAreNamedInEach) {
    Checked checked;
    const std::string other = "other.c2c";
    checked.temp.Write(other, Package());
    checked.check.AddOtherPackage(other, [&] { return checked.folder.Open(other); });
    // Another package that cannot be opened is passed over without a finding; one given to
    // CheckPackage would be an error.
    checked.check.AddOtherPackage("gone.c2c", [&] { return checked.folder.Open("gone.c2c"); });
    checked.Package("Falcon.c2c", Package());
    checked.Package("Falcon2.c2c", "\r\n" + Package());
    checked.Package("Mamba.c2c", testing::CarText("Mamba"));

    std::vector<Finding> findings = checked.check.Findings();
    // Falcon.c2c holds the bytes of other.c2c as well; Falcon2.c2c only the car.
    ASSERT_EQ(Brief(findings), (Strings{"3 warning duplicate-car", "3 warning duplicate-package",
                                        "4 warning duplicate-car"}));
    // Three in the message is this package and the two it names.
    EXPECT_EQ(findings[0].file, "Falcon.c2c");
    EXPECT_EQ(findings[0].message,
              "car \"Falcon\" is also the car of \"other.c2c\", \"Falcon2.c2c\": the available "
              "list shows it 3 times, and players cannot tell which is which");
    EXPECT_EQ(findings[1].message,
              "the package holds the very bytes of \"other.c2c\", so one of them is enough; "
              "\"gearhoard-cli remove-duplicates\" keeps the first of the game folder's in file "
              "name order and moves the others to data\\removed\\");
    EXPECT_EQ(findings[2].file, "Falcon2.c2c");
}

// The failed open becomes a finding, and the check goes on to the next package.
TEST(RosterCheck, AFileThatCannotBeReadIsAnErrorAndTheRestIsChecked) {
    Checked checked;
    checked.check.CheckPackage("missing.c2c", [&] { return checked.folder.Open("missing.c2c"); });
    checked.Package("newcar.c2c", Package());
    std::vector<Finding> findings = checked.check.Findings();
    EXPECT_EQ(Brief(findings), (Strings{"0 error unreadable", "3 warning file-name-mismatch"}));
    EXPECT_EQ(findings[0].file, "missing.c2c");
    // Compares only the start of the message, because what follows the colon is left open here.
    EXPECT_EQ(findings[0].message.rfind("cannot open missing.c2c: ", 0), 0u);
    EXPECT_TRUE(HasErrors(findings));
    // Takes away the only error, so the warning left over must not count as one.
    findings.erase(findings.begin());
    EXPECT_FALSE(HasErrors(findings));
}

TEST(PackageNameFit, FileNamesThatSaySomethingAboutTheCar) {
    struct Case {
        const char* file;
        const char* car;
        bool fits;
    };
    // Case, folders, punctuation and a number such as "(2)" do not matter: "arden44" fits "Arden
    // 4/4". Initials may stand for words, as in "KSPYDER". A very short name has to match more
    // than a part: "gt" fits "GT" but not "GTO", and "a" does not fit "Falcon". A file name
    // without letters or digits, "_", fits no such car, while a car name without them, "?!", lets
    // a file have any name.
    for (const Case& test : std::vector<Case>{
             {"Falcon.c2c", "Falcon GT", true},
             {"KSPYDER.C2C", "Kestrel Spyder", true},
             {"Bulldog-crewcab.c2c", "Harrow Bulldog Crew Cab", true},
             {"arden44.c2c", "Arden 4/4: Road & Race?", true},
             {"Mamba (2).C2C", "Mamba", true},
             {"packs\\gt.c2c", "GT", true},
             {"gt40.c2c", "GT 40", true},
             {"caf\xE9.c2c", "CAF\xE9 Racer", true},
             {"newcar01.c2c", "Orchid Sprint", false},
             {"a.c2c", "Falcon", false},
             {"gt.c2c", "GTO", false},
             {"_.c2c", "Falcon", false},
             {"anything.c2c", "?!", true},
         }) {
        EXPECT_EQ(FileNameFitsCar(test.file, test.car), test.fits) << test.file << " " << test.car;
    }
}

}  // namespace
}  // namespace gh
