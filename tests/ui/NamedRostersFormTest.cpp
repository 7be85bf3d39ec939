/*
 * Drives the named rosters window's form without a window: commands and keys go in as calls, and
 * scripted boxes answer the prompts and questions it raises. Each test starts from a game folder
 * on the disk holding two named rosters, then compares three views of the result: the outcome and
 * rows the form reports, the names read afresh from the disk, and the number of rosters in the
 * history. The expected rows rest on the order of the setup, since each row is described against
 * the roster installed at that moment. File errors are injected and must be disarmed before the
 * disk is read again.
 */
#include "ui/NamedRostersForm.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/OpponentText.h"
#include "support/FaultInjection.h"
#include "support/TempFolder.h"
#include "ui/ResourceIds.h"
#include "ui/StandInControls.h"

namespace gh {
namespace {

using Outcome = NamedRostersForm::Outcome;

std::string Entry(const std::string& car) {
    // The car's first three letters make the other two texts distinct per car: "Alpha" gives
    // "DAlp" and "Alp". A name shorter than three letters is taken whole.
    return fixtures::EntryText(
        fixtures::SampleEntry(car, "D" + car.substr(0, 3), car.substr(0, 3)));
}

// Packages Alpha and Bravo; the roster holds Bravo and Delta. Named rosters: "Club", the roster
// as it is, and "Full", with Alpha after it.
struct NamedGame {
    NamedGame() {
        temp.Write("Alpha.c2c", Entry("Alpha"));
        temp.Write("bravo.C2C", Entry("Bravo"));
        temp.Write("data/opponent.txt", fixtures::RosterText({Entry("Bravo"), Entry("Delta")}));
        editor.Prepare();
        editor.Load();
        // Saved before the install, so "Club" holds Bravo and Delta alone.
        NamedRosters(editor.Folder()).Save("Club", editor.Roster().Installed());
        // Row 0 of the available list is Alpha, which is appended to the roster, so "Full" is
        // saved as Bravo, Delta, Alpha.
        editor.Install(std::size_t{0});
        NamedRosters(editor.Folder()).Save("Full", editor.Roster().Installed());
        // Takes Alpha out of the roster again while "Full" stays on the disk. Without this, "Full"
        // would be the one that reads "the same" and the counts in the row texts would be wrong.
        editor.Undo();
    }

    // The names of the named rosters on the disk, in the list's order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const NamedRosterSummary& named : NamedRosters(editor.Folder()).List(nullptr)) {
            names.push_back(named.roster.name);
        }
        return names;
    }
    // The rosters the history holds.
    std::size_t Kept() const {
        const std::filesystem::path history = temp.Path() / "data" / "history";
        // Iterating a folder that does not exist throws, so a history not yet begun counts as 0.
        if (!std::filesystem::exists(history)) {
            return 0;
        }
        const std::filesystem::directory_iterator files(history);
        return static_cast<std::size_t>(std::distance(begin(files), end(files)));
    }

    // Must stand before the editor, whose initializer takes its path: members are built in the
    // order declared and destroyed in reverse, so the folder also outlives the editor.
    testing::TempFolder temp;
    RosterEditor editor{temp.Path()};
};

class NamedRostersFormTest : public ::testing::Test {
  protected:
    // Runs even when an assertion ends a test early, and before the members are destroyed, so an
    // armed fault reaches neither the folder's cleanup nor the next test.
    ~NamedRostersFormTest() override { faults::Disarm(); }

    NamedGame game;
    testing::TempFolder& temp = game.temp;
    RosterEditor& editor = game.editor;
    testing::FormBoxes boxes;
};

TEST_F(NamedRostersFormTest, eachRowTellsTheNameOpponentsAndWhatPuttingItInPlaceWouldChange) {
    const std::string whole = fixtures::RosterText({Entry("Alpha"), Entry("Bravo")});
    // Cutting the last 40 bytes leaves the text ending inside its last entry. Its row comes first,
    // where plain byte order would put the lower-case "broken" after "Club" and "Full"; the other
    // two therefore move to rows 1 and 2.
    temp.Write("data/rosters/broken.txt", whole.substr(0, whole.size() - 40));
    NamedRostersForm form(editor);
    ASSERT_EQ(form.Rows().size(), 3u);
    EXPECT_EQ(form.Rows()[1], "Club \xE2\x80\x94 2 opponents \xE2\x80\x94 the same");
    EXPECT_EQ(form.Rows()[2], "Full \xE2\x80\x94 3 opponents \xE2\x80\x94 1 added");
    // A damaged file is listed with why; it can be deleted, not put in place or renamed.
    EXPECT_NE(form.Rows()[0].find("broken \xE2\x80\x94 "), std::string::npos) << form.Rows()[0];
    EXPECT_EQ(form.Selection(), 0);
    EXPECT_FALSE(form.CanAct(res::kOkCommand, 0));
    EXPECT_FALSE(form.CanAct(res::kRenameButton, 0));
    EXPECT_TRUE(form.CanAct(res::kDeleteButton, 0));
    // Row -1 stands for no selection: deleting needs a row, keeping the current roster does not.
    EXPECT_FALSE(form.CanAct(res::kDeleteButton, -1));
    EXPECT_TRUE(form.CanAct(res::kKeepCurrentButton, -1));
    // A damaged row chosen by button or double click gives Done, not Closed, and leaves nothing
    // chosen.
    EXPECT_EQ(form.OnCommand(res::kOkCommand, Notification::Clicked, 0, boxes), Outcome::Done);
    EXPECT_EQ(form.OnCommand(res::kNamedRostersList, Notification::DoubleClicked, 0, boxes),
              Outcome::Done);
    EXPECT_FALSE(form.Chosen());
    EXPECT_EQ(form.OnCommand(res::kNamedRostersList, Notification::SelectionChanged, 1, boxes),
              Outcome::Ignored);
}

TEST_F(NamedRostersFormTest, putInPlaceEnterAndADoubleClickChooseTheRowAndCloseCancelsNone) {
    const struct {
        int control;
        Notification notification;
        int row;
        const char* chosen;  // "" for none
    } kCases[] = {
        {res::kOkCommand, Notification::Clicked, 1, "Full"},
        {res::kNamedRostersList, Notification::DoubleClicked, 0, "Club"},
        {res::kCancelCommand, Notification::Clicked, 1, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.control);
        // A new form for each case, so a choice made in one cannot show up in the next. The cancel
        // case passes row 1 to show that a selected row alone is not a choice.
        NamedRostersForm form(editor);
        EXPECT_EQ(form.OnCommand(c.control, c.notification, c.row, boxes), Outcome::Closed);
        EXPECT_EQ(form.Chosen().value_or(""), c.chosen);
    }
}

// One action of the window, as the user works it: the names typed into its prompt and the
// answers given to its questions.
struct ActionCase {
    const char* name;
    int control;  // a button, or the key's stand-in: res::kNamedRostersList with `key`
    Key key;
    int row;
    std::vector<std::string> typed;
    std::vector<std::size_t> answers;
    // After it:
    std::vector<std::string> names;
    int selection;
    std::size_t keptMore;           // rosters the history gained
    std::vector<std::string> said;  // what the boxes and prompts said, between them
};

TEST(NamedRostersForm, keepRenameAndDeleteActAtOnceAndAskFirstWhereSomethingWouldGo) {
    // Each case starts with "Club" in row 0 and "Full" in row 1. Answer 0 goes ahead and 1 backs
    // out. Literals are split after \x9C where the name begins with F or C, because a hex escape
    // would swallow those letters as further digits.
    const std::vector<ActionCase> cases{
        {"Keep current as… keeps the installed cars under the name typed, spaces trimmed",
         res::kKeepCurrentButton,
         Key::Other,
         0,
         {"  Night race "},
         {},
         {"Club", "Full", "Night race"},
         2,
         0,
         {"Keep the installed cars under the name:"}},
        {"an empty name and one the code page cannot hold are refused, saying so",
         res::kKeepCurrentButton,
         Key::Other,
         0,
         {"", "   ", "\xCE\xA9 team", "Tab\tname"},
         {},
         {"Club", "Full"},
         0,
         0,
         {"Type a name first.", "\xE2\x80\x9C\xCE\xA9 team\xE2\x80\x9D holds a character",
          "control character"}},
        {"a taken name asks, and Cancel leaves the one there",
         res::kKeepCurrentButton,
         Key::Other,
         1,
         {"Full"},
         {1},
         {"Club", "Full"},
         1,
         0,
         {"A named roster \xE2\x80\x9C"
          "Full\xE2\x80\x9D is kept already. Replace it?"}},
        {"a taken name replaced: the one there goes to the history",
         res::kKeepCurrentButton,
         Key::Other,
         0,
         {"Full"},
         {0},
         {"Club", "Full"},
         1,
         1,
         {"Earlier rosters"}},
        {"F2 renames the selected row, its name in the prompt",
         res::kNamedRostersList,
         Key::F2,
         0,
         {"Club night"},
         {},
         {"Club night", "Full"},
         0,
         0,
         {"New name for \xE2\x80\x9C"
          "Club\xE2\x80\x9D:"}},
        {"another letter case of its own name renames it in place",
         res::kRenameButton,
         Key::Other,
         0,
         {"CLUB"},
         {},
         {"CLUB", "Full"},
         0,
         0,
         {}},
        {"a rename to a name taken is refused, saying so",
         res::kRenameButton,
         Key::Other,
         0,
         {"Full"},
         {},
         {"Club", "Full"},
         0,
         0,
         {"is kept already"}},
        {"Delete asks, and Keep it keeps it",
         res::kNamedRostersList,
         Key::Delete,
         1,
         {},
         {1},
         {"Club", "Full"},
         1,
         0,
         {"Delete the named roster \xE2\x80\x9C"
          "Full\xE2\x80\x9D?"}},
        {"a deleted one goes to the history, the row in its place selected",
         res::kDeleteButton,
         Key::Other,
         0,
         {},
         {0},
         {"Full"},
         0,
         1,
         {"Earlier rosters (data\\history)"}},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, as the actions change the disk.
        NamedGame game;
        const std::size_t keptBefore = game.Kept();
        testing::FormBoxes window;
        window.names.assign(c.typed.begin(), c.typed.end());
        window.answers.assign(c.answers.begin(), c.answers.end());
        NamedRostersForm form(game.editor);
        const Outcome outcome =
            c.key == Key::Other ? form.OnCommand(c.control, Notification::Clicked, c.row, window)
                                : form.OnKey(KeyPress{c.key}, c.row, window);
        // Expected even where nothing on the disk changed, as after a refusal or a Cancel.
        EXPECT_EQ(outcome, Outcome::RowsChanged);
        EXPECT_EQ(game.Names(), c.names);
        EXPECT_EQ(form.Rows().size(), c.names.size());
        EXPECT_EQ(form.Selection(), c.selection);
        EXPECT_EQ(game.Kept(), keptBefore + c.keptMore);
        // Each typed name must have been used up: with four bad names in a row, this shows the
        // prompt came back after each refusal.
        EXPECT_TRUE(window.names.empty());
        std::string said;
        for (const NamePromptForm& prompt : window.prompts) {
            said += prompt.Label() + "\n";
        }
        for (const std::vector<std::string>* texts : {&window.refusals, &window.told}) {
            for (const std::string& text : *texts) {
                said += text + "\n";
            }
        }
        for (const Question& question : window.questions) {
            said += question.headline + "\n" + question.detail + "\n";
        }
        // Each expected text need only occur somewhere in what was gathered, so an empty list
        // checks nothing here.
        for (const std::string& text : c.said) {
            EXPECT_NE(said.find(text), std::string::npos) << said;
        }
        // The message is evaluated only on failure, when there is a first report to index.
        EXPECT_TRUE(window.reports.empty()) << window.reports[0];
    }
}

TEST_F(NamedRostersFormTest, keptUnderANameItHoldsTheInstalledCarsAsTheyStandWithTheirEdits) {
    // Turns Bravo, Delta into Delta, Bravo, an order neither named roster on the disk has.
    editor.MoveDown(std::size_t{0});
    boxes.names = {"Swapped"};
    NamedRostersForm form(editor);
    form.OnCommand(res::kKeepCurrentButton, Notification::Clicked, 0, boxes);
    const NamedRosters rosters(editor.Folder());
    const OpponentList kept = rosters.Read(*rosters.Find("Swapped"));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0]->m_strCar, "Delta");
    EXPECT_EQ(kept[1]->m_strCar, "Bravo");
    EXPECT_EQ(form.Rows()[form.Selection()],
              "Swapped \xE2\x80\x94 2 opponents \xE2\x80\x94 the same");
}

TEST_F(NamedRostersFormTest, aFileErrorIsToldAndTheRowsStayAsTheDiskHoldsThem) {
    boxes.names = {"Night race"};
    NamedRostersForm form(editor);
    // Armed only after the game and the form are built, so that the full disk (ENOSPC) is met by
    // the keep itself and not by the setup.
    faults::Arm(1, ENOSPC);
    EXPECT_EQ(form.OnCommand(res::kKeepCurrentButton, Notification::Clicked, 0, boxes),
              Outcome::RowsChanged);
    // Disarmed before the names are read back from the disk, so the check cannot meet the fault.
    faults::Disarm();
    ASSERT_EQ(boxes.reports.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // report begins and leaves its ending open.
    EXPECT_EQ(boxes.reports[0].rfind("The roster could not be kept as \xE2\x80\x9CNight race", 0),
              0u)
        << boxes.reports[0];
    EXPECT_EQ(game.Names(), (std::vector<std::string>{"Club", "Full"}));
    EXPECT_EQ(form.Rows().size(), 2u);
}

}  // namespace
}  // namespace gh
