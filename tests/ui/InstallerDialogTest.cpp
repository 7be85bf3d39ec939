/*
 * Drives the installer dialog as a front end would, through commands, keys, drops and show or hide
 * calls, and checks what reaches the in-memory controls, the recording host and the files of a
 * temporary folder. Loading happens in OnShowWindow(true); problems found there wait until OnShown
 * tells them to the host. Edits change the lists, and the save button writes data/opponent.txt and
 * ends the dialog. Answers for the host are queued before the call that asks for them, and its
 * records pile up until a test clears them. File failures are armed just before the step they are
 * meant for and disarmed right after it.
 */
#include "ui/InstallerDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "adding/ArchiveMembers.h"
#include "fileio/FileError.h"
#include "fileio/SystemCalls.h"
#include "fixtures/OpponentText.h"
#include "fixtures/TwtBuilder.h"
#include "support/FaultInjection.h"
#include "support/TempFolder.h"
#include "ui/ResourceIds.h"
#include "ui/StandInControls.h"

namespace gh {
namespace {

using fixtures::EntryText;
using fixtures::SampleEntry;
using testing::Frame;
using testing::Host;
using testing::MemoryListView;
using testing::ProgressRecord;
using testing::RoutedList;
using testing::TextBox;

// The other two arguments come from the first three letters of the car: Alpha gives DAlp and Alp.
// Cars that share those letters, such as Car0 and Car199, differ in their car name alone.
std::string Entry(const std::string& car) {
    return EntryText(SampleEntry(car, "D" + car.substr(0, 3), car.substr(0, 3)));
}

// Packages Alpha and Bravo; the roster holds Bravo and Delta.
class InstallerDialogTest : public ::testing::Test {
  protected:
    // The members, the dialog among them, are built before this body writes the files. The tests
    // therefore depend on the dialog loading its cars when it is shown and not when it is
    // constructed.
    InstallerDialogTest() {
        temp.Write("Alpha.c2c", Entry("Alpha"));
        temp.Write("bravo.C2C", Entry("Bravo"));
        temp.Write("data/opponent.txt", fixtures::RosterText({Entry("Bravo"), Entry("Delta")}));
        // The lists are declared before the dialog, which takes references to them, so their
        // pointer back to it can be set no earlier than here.
        available.dialog = &dialog;
        installed.dialog = &dialog;
    }
    // A failed ASSERT leaves a test at once, perhaps between Arm and Disarm. Disarming here keeps
    // the fault out of the next test, and also out of the removal of the temporary folder, as the
    // members are destroyed after this body.
    ~InstallerDialogTest() override { faults::Disarm(); }

    // Selecting a row and telling the dialog of it are two steps here. A test that calls SelectRow
    // alone leaves the description and the picture as they were, which is enough when just the
    // selection counts.
    void Select(RoutedList& list, int id, int row) {
        list.SelectRow(row);
        EXPECT_TRUE(dialog.OnCommand(id, Notification::SelectionChanged));
    }

    // The order of these members matters: the dialog comes last, so it is built from a folder,
    // host, controls and clock value that exist already, and is destroyed before them.
    testing::TempFolder temp;
    Host host;
    RoutedList available{res::kAvailableList};
    RoutedList installed{res::kInstalledList};
    TextBox availableText, installedText;
    Frame availableFrame, installedFrame;
    // Each reading a second later: every edit of many rows takes long enough for the progress
    // window.
    std::chrono::steady_clock::time_point now;
    // The lambda is the dialog's clock and moves the time on by one second at each reading, so no
    // test has to wait for real time to pass. Dialogs built inside the tests leave this argument
    // out.
    InstallerDialog dialog{temp.Path(), host,
                           DialogControls{available, installed, availableText, installedText,
                                          availableFrame, installedFrame},
                           [this] { return now += std::chrono::seconds(1); }};
};

TEST_F(InstallerDialogTest, editsThroughTheControlsAndOkSavesThenEnds) {
    dialog.OnShowWindow(true);
    EXPECT_EQ(available.Rows(), (std::vector<std::string>{"Alpha", "Bravo"}));
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta"}));
    EXPECT_TRUE(temp.Exists("data/OPPONENT.OLD"));

    Select(available, res::kAvailableList, 0);
    // Row 0 of the unfiltered list is entry 0 of the roster's available packages, so the text box
    // must hold that entry's summary.
    EXPECT_EQ(availableText.text, dialog.Roster().Available()[0]->m_strSummary);
    EXPECT_NE(availableText.text.find("Alpha"), std::string::npos);
    EXPECT_EQ(availableFrame.shown, std::vector<int>{dialog.Roster().Available()[0]->m_nImage});

    // A double click installs the selected package. Alpha goes to the end, after Bravo and Delta,
    // and becomes the selected installed row.
    EXPECT_TRUE(dialog.OnCommand(res::kAvailableList, Notification::DoubleClicked));
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta", "Alpha"}));
    EXPECT_EQ(installedText.text, availableText.text);  // the new row is shown
    // Up acts on the row just installed, without a new selection: Alpha goes from row 2 to row 1,
    // which pushes Delta down to row 2, where the next selection finds it.
    EXPECT_TRUE(dialog.OnCommand(res::kUpButton, Notification::Clicked));
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Alpha", "Delta"}));
    Select(installed, res::kInstalledList, 2);
    EXPECT_TRUE(dialog.OnCommand(res::kInstalledList, Notification::DoubleClicked));
    EXPECT_TRUE(temp.Exists("Delta.C2C"));  // exported before it left the roster
    // Controls that do nothing on a notification say so, for the front end's default.
    EXPECT_FALSE(dialog.OnCommand(res::kInstallButton, Notification::DoubleClicked));
    EXPECT_FALSE(dialog.OnCommand(res::kAvailableDescription, Notification::Clicked));
    EXPECT_TRUE(host.endings.empty());

    EXPECT_TRUE(dialog.OnCommand(res::kSaveButton, Notification::Clicked));
    EXPECT_EQ(temp.Read("data/opponent.txt"),
              fixtures::RosterText({Entry("Bravo"), Entry("Alpha")}));
    // A save ends the dialog with the result Cancel, just as the cancel button does. The result
    // cannot tell the two apart; the content of the roster file does.
    EXPECT_EQ(host.endings, std::vector<DialogResult>{DialogResult::Cancel});
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(InstallerDialogTest, aSaveWhoseOldestKeptRosterStaysIsToldAsSavedAndEnds) {
    // Writes 30 kept rosters whose names run from 000000 to 000029, so that name order is also age
    // order. The next save adds one more and makes 000000 the one to go.
    for (int i = 0; i < 30; ++i) {
        temp.Write("data/history/opponent-20200101-0000" + std::string(i < 10 ? "0" : "") +
                       std::to_string(i) + ".txt",
                   fixtures::RosterText({Entry("Alpha")}));
    }
    // How many file operations a save with a full history takes: its last removes the oldest.
    const auto saveMovingUp = [this] {
        // The count taken from this lambda covers the showing, the move, the save and the hiding
        // together. Both runs must take the same steps, or the fault armed by number would hit
        // another operation.
        dialog.OnShowWindow(true);
        Select(installed, res::kInstalledList, 1);
        dialog.OnCommand(res::kUpButton, Notification::Clicked);
        dialog.OnCommand(res::kSaveButton, Notification::Clicked);
        dialog.OnShowWindow(false);
    };
    // The first showing backs the roster up: not part of a save.
    dialog.OnShowWindow(true);
    dialog.OnShowWindow(false);
    // The count read by Count below must start here, after the first showing with its extra
    // backup.
    faults::Disarm();
    // The first run swaps Bravo and Delta in the saved roster and removes history file 000000,
    // which leaves 29 of the old files and one new.
    saveMovingUp();
    const long perSave = faults::Count();
    ASSERT_TRUE(host.reports.empty()) << host.reports[0];
    EXPECT_FALSE(temp.Exists("data/history/opponent-20200101-000000.txt"));

    // The last operation of the run is the removal of the oldest file, now 000001. By then the
    // roster itself has been written, so the failure must not be told as a failed save.
    faults::Arm(perSave, EACCES);
    saveMovingUp();
    faults::Disarm();
    // Two moves up undo each other: Bravo, Delta became Delta, Bravo in the first run and is
    // Bravo, Delta again now. Had the second save not been written, the file would still begin
    // with Delta.
    EXPECT_EQ(temp.Read("data/opponent.txt"),
              fixtures::RosterText({Entry("Bravo"), Entry("Delta")}));
    EXPECT_TRUE(temp.Exists("data/history/opponent-20200101-000001.txt"));
    ASSERT_EQ(host.reports.size(), 1u);
    // Searching backwards from position 0 can match nowhere but at the start, so a result of 0
    // means that the text begins with these words. The same form of check is used throughout the
    // tests below.
    EXPECT_EQ(host.reports[0].rfind("The roster was saved, but the oldest earlier rosters could "
                                    "not be removed. cannot delete data\\history\\opponent-",
                                    0),
              0u)
        << host.reports[0];
    // One ending for each run: the file that could not be removed did not keep the dialog open.
    EXPECT_EQ(host.endings.size(), 2u);
}

TEST_F(InstallerDialogTest, unpackingTheGameDataShowsProgressThatClosesBeforeTheListsLoad) {
    dialog.OnShowWindow(true);
    EXPECT_TRUE(host.progress.empty()) << "nothing to unpack, no window";
    dialog.OnShowWindow(false);

    // The archive carries the current roster along, so the installed list must look the same after
    // unpacking as before it.
    temp.Write("data.twt", fixtures::TwtBuilder()
                               .add("opponent.txt", temp.Read("data/opponent.txt"))
                               .add("CAR.PIX", std::string(300'000, 'x'))
                               .build());
    dialog.OnShowWindow(true);
    ASSERT_EQ(host.progress.size(), 1u);
    const ProgressRecord& window = host.progress.front();
    EXPECT_EQ(window.title, "Gearhoard");
    // Two members give the steps 0, 1 and 2 of 2: one before the first member and one after each.
    // The text counts bytes instead, and 300,000 of them show as 0.3 MB.
    EXPECT_EQ(window.steps, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(window.total, 2u);
    EXPECT_NE(window.lastText.find("0.3 of 0.3 MB"), std::string::npos) << window.lastText;
    EXPECT_TRUE(window.closed);
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta"}));
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(InstallerDialogTest, canEndsWithoutSavingAndHidingClears) {
    // Kept to prove at the end that neither the install nor the cancel wrote to the roster.
    const std::string before = temp.Read("data/opponent.txt");
    dialog.OnShowWindow(true);
    dialog.OnCommand(res::kAvailableList, Notification::DoubleClicked);  // nothing selected
    Select(available, res::kAvailableList, 0);
    dialog.OnCommand(res::kInstallButton, Notification::Clicked);
    EXPECT_TRUE(dialog.OnCommand(res::kCancelButton, Notification::Clicked));
    EXPECT_EQ(host.endings, std::vector<DialogResult>{DialogResult::Cancel});
    // Hiding empties both lists and the loaded packages, while the description boxes are left
    // alone. The next showing loads everything from the files again.
    dialog.OnShowWindow(false);
    EXPECT_TRUE(installed.Rows().empty());
    EXPECT_TRUE(dialog.Roster().Available().empty());
    EXPECT_NE(availableText.text.find("Alpha"), std::string::npos);  // boxes keep theirs
    EXPECT_EQ(temp.Read("data/opponent.txt"), before);
}

TEST_F(InstallerDialogTest, aFileErrorIsReportedAndOkRefusesAnIncompleteLoad) {
    // The empty file makes the load incomplete. What the lists hold then is less than what the
    // file may have meant, so a save has to be refused.
    temp.Write("data/opponent.txt", "");  // not even a count line
    dialog.OnShowWindow(true);
    EXPECT_TRUE(host.reports.empty()) << "told once the dialog is on screen";
    // The error was found during OnShowWindow but is told here, when there is a window for the
    // message to belong to.
    dialog.OnShown();
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].rfind("The cars could not all be loaded. ", 0), 0u);

    dialog.OnCommand(res::kSaveButton, Notification::Clicked);
    ASSERT_EQ(host.reports.size(), 2u);
    EXPECT_EQ(host.reports[1].rfind("The roster was not saved. cannot save data\\opponent.txt", 0),
              0u)
        << host.reports[1];
    // A refused save leaves the dialog open and the file as it was, here still empty.
    EXPECT_TRUE(host.endings.empty());
    EXPECT_EQ(temp.Read("data/opponent.txt"), "");

    // A handler's error ends only that handler: the dialog goes on.
    temp.Write("data/opponent.txt", fixtures::RosterText({Entry("Delta")}));
    // Hiding and showing loads the repaired roster and lifts the refusal. The report count of 3
    // further down includes the two from above, so this load told nothing.
    dialog.OnShowWindow(false);
    dialog.OnShowWindow(true);
    Select(installed, res::kInstalledList, 0);
    // The first file operation of a removal belongs to exporting the car. As the export comes
    // before the row goes, its failure must leave Delta in the list.
    faults::Arm(1, EIO);
    dialog.OnCommand(res::kUninstallButton, Notification::Clicked);
    faults::Disarm();
    ASSERT_EQ(host.reports.size(), 3u);
    EXPECT_EQ(host.reports[2].rfind("The car could not be removed. cannot ", 0), 0u);
    EXPECT_EQ(installed.Rows(), std::vector<std::string>{"Delta"});
}

// The answers of the question Ok asks when the roster changed since it was loaded.
enum Answer : std::size_t { kReload, kReplace, kGoBack };

TEST_F(InstallerDialogTest, okOnARosterChangedMeanwhileAsksBeforeWritingAnything) {
    // This roster shares no car with the fixture's, so the checks below can tell whose version is
    // in the file and in the list.
    const std::string theirs = fixtures::RosterText({Entry("Echo")});
    for (const Answer answer : {kGoBack, kReplace, kReload}) {
        SCOPED_TRACE(answer);
        // Assigning to the same object drops the records of the last round, while the dialog keeps
        // the host it was built with.
        host = Host();
        // The last round may have left the dialog showing its own edits. Hiding it, writing the
        // start roster and showing it again gives each answer the same beginning.
        dialog.OnShowWindow(false);
        temp.Write("data/opponent.txt", fixtures::RosterText({Entry("Bravo"), Entry("Delta")}));
        dialog.OnShowWindow(true);
        Select(available, res::kAvailableList, 0);
        dialog.OnCommand(res::kInstallButton, Notification::Clicked);
        // Written after the load and after the edit, so the file no longer matches what the dialog
        // read.
        temp.Write("data/opponent.txt", theirs);

        // The answer is an index into the question's list of answers: 0 reloads, 1 replaces and 2
        // goes back.
        host.answers = {answer};
        dialog.OnCommand(res::kSaveButton, Notification::Clicked);
        ASSERT_EQ(host.questions.size(), 1u);
        const Question& asked = host.questions[0];
        EXPECT_NE(asked.headline.find("changed data\\opponent.txt"), std::string::npos);
        ASSERT_EQ(asked.answers.size(), 3u);
        // Leaving the question without choosing counts as going back, the one answer that changes
        // neither the file nor the list.
        EXPECT_EQ(asked.cancelAnswer, kGoBack);
        EXPECT_TRUE(host.reports.empty());
        switch (answer) {
            // Going back keeps the unsaved edit, with Alpha still last, and the dialog stays open
            // for another try.
            case kGoBack:
                EXPECT_EQ(temp.Read("data/opponent.txt"), theirs);
                EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta", "Alpha"}));
                EXPECT_TRUE(host.endings.empty());
                break;
            // Replacing writes the dialog's three cars over Echo and then ends the dialog like any
            // other save.
            case kReplace:
                EXPECT_EQ(temp.Read("data/opponent.txt"),
                          fixtures::RosterText({Entry("Bravo"), Entry("Delta"), Entry("Alpha")}));
                EXPECT_EQ(host.endings, std::vector<DialogResult>{DialogResult::Cancel});
                break;
            // Reloading throws the edit away and shows Echo. It does not save, so the dialog is
            // still open afterwards.
            case kReload:
                EXPECT_EQ(temp.Read("data/opponent.txt"), theirs);
                EXPECT_EQ(installed.Rows(), std::vector<std::string>{"Echo"});
                EXPECT_TRUE(host.endings.empty());
                // What was reloaded is saved without another question.
                dialog.OnCommand(res::kSaveButton, Notification::Clicked);
                // Still the one question from before: the reload also renewed what the dialog
                // compares the file with.
                EXPECT_EQ(host.questions.size(), 1u);
                EXPECT_EQ(temp.Read("data/opponent.txt"), theirs);
                EXPECT_EQ(host.endings, std::vector<DialogResult>{DialogResult::Cancel});
                break;
        }
    }
}

TEST_F(InstallerDialogTest, aCutRosterIsToldWithTheWayBackAndNeverSaved) {
    std::string cut = fixtures::RosterText({Entry("Bravo"), Entry("Delta")});
    // Takes half of Delta's entry off the end. The count line still promises two cars, Bravo is
    // whole, and the second car breaks off in its middle.
    cut.resize(cut.size() - Entry("Delta").size() / 2);
    temp.Write("data/opponent.txt", cut);
    dialog.OnShowWindow(true);  // also backs the roster up, as the first showing does
    dialog.OnShown();
    ASSERT_EQ(host.reports.size(), 1u);
    const std::string& told = host.reports[0];
    EXPECT_NE(told.find("data\\opponent.txt"), std::string::npos) << told;
    // Opponents are counted from 0 in this message, so the damaged second car is opponent 1.
    EXPECT_NE(told.find("opponent 1,"), std::string::npos) << told;
    EXPECT_NE(told.find("will not be saved"), std::string::npos) << told;
    EXPECT_NE(told.find("gearhoard-cli restore"), std::string::npos) << told;
    // The car read before the break is still shown, although the list may not be saved.
    EXPECT_EQ(installed.Rows(), std::vector<std::string>{"Bravo"});

    dialog.OnCommand(res::kSaveButton, Notification::Clicked);
    ASSERT_EQ(host.reports.size(), 2u);
    EXPECT_NE(host.reports[1].find("not loaded completely"), std::string::npos);
    // The save is refused before the dialog looks for changes by others, so no question comes up
    // and the cut file keeps its bytes for a repair.
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.endings.empty());
    EXPECT_EQ(temp.Read("data/opponent.txt"), cut);
}

TEST_F(InstallerDialogTest, aRosterAnotherProgramHoldsIsToldAsInUseAndNotDamaged) {
    dialog.OnShowWindow(true);  // backs the roster up, as the first showing does
    dialog.OnShowWindow(false);
    const std::string roster = temp.Read("data/opponent.txt");
    // Each call by name of a showing in turn, until the one that opens the roster, held for as
    // long as the file layer tries it.
    for (long n = 1; n < 100; ++n) {
        // Rounds that hold some other file may bring reports of their own; they must not count
        // toward the round that matters.
        host.reports.clear();
        // Refuses the nth call for as many tries as the file layer makes, so that waiting and
        // trying again cannot get past it.
        faults::Hold(n, sys::kMostTries);
        dialog.OnShowWindow(true);
        dialog.OnShown();
        dialog.OnShowWindow(false);
        // The name of the held call, and the number of calls below, are read before Disarm ends
        // this round's hold.
        const std::string held = faults::HeldCall();
        // Fewer calls than n means that the whole showing went by without reaching the nth, so
        // higher numbers would find nothing either.
        ASSERT_GE(faults::HoldableCount(), n) << "the roster was never opened";
        faults::Disarm();
        if (held != "open opponent.txt") {
            continue;
        }
        ASSERT_EQ(host.reports.size(), 1u);
        const std::string& told = host.reports[0];
        EXPECT_NE(told.find("cannot open data\\opponent.txt: the file is in use by another "
                            "program; close that program and try again"),
                  std::string::npos)
            << told;
        EXPECT_NE(told.find("not damaged, and nothing was changed"), std::string::npos) << told;
        // Advice to restore an older roster would be wrong here: the file is whole and merely in
        // use, so the message must not offer it.
        EXPECT_EQ(told.find("restore"), std::string::npos) << told;
        EXPECT_EQ(temp.Read("data/opponent.txt"), roster);
        // The roster's own opening has been found and checked. The failure after the loop is
        // reached if none of the 99 rounds held it.
        return;
    }
    ADD_FAILURE() << "the roster was never opened";
}

TEST_F(InstallerDialogTest, outsideAGameFolderTheMessageNamesTheFolderAndWhereToStart) {
    // The folder data stays but its roster goes, and no data.twt was ever written, so there is
    // nothing that marks this as the game's folder.
    std::filesystem::remove(temp.Path() / "data" / "opponent.txt");
    dialog.OnShowWindow(true);
    dialog.OnShown();
    ASSERT_EQ(host.reports.size(), 1u);
    const std::string& told = host.reports[0];
    EXPECT_NE(told.find(temp.Path().filename().string()), std::string::npos) << told;
    EXPECT_NE(told.find("no data.twt and no data\\opponent.txt here: start Gearhoard from the "
                        "game's folder"),
              std::string::npos)
        << told;
    // Showing the dialog in the wrong folder must not leave a backup file behind there.
    EXPECT_FALSE(temp.Exists("data/OPPONENT.OLD"));
}

TEST_F(InstallerDialogTest, aSecondDialogOnTheFolderSaysSoAndOpensOnlyWhenTold) {
    // The fixture's dialog stays on screen for the whole test, which is what the second one runs
    // into.
    dialog.OnShowWindow(true);
    dialog.OnShown();
    EXPECT_TRUE(host.questions.empty());

    for (const bool openAnyway : {false, true}) {
        // Each round gets its own host and controls. They are declared before the second dialog
        // and so outlive it at the end of the round.
        Host secondHost;
        MemoryListView list1, list2;
        TextBox text1, text2;
        Frame frame1, frame2;
        InstallerDialog second(temp.Path(), secondHost,
                               DialogControls{list1, list2, text1, text2, frame1, frame2});
        // Answer 0 opens the dialog anyway, answer 1 gives up.
        secondHost.answers = {openAnyway ? 0u : 1u};
        second.OnShowWindow(true);
        second.OnShown();
        ASSERT_EQ(secondHost.questions.size(), 1u);
        EXPECT_NE(secondHost.questions[0].headline.find("already open"), std::string::npos);
        // Opened anyway, the second dialog has not ended; refused, it has. The endings are
        // therefore empty exactly when openAnyway is true.
        EXPECT_EQ(secondHost.endings.empty(), openAnyway);
    }
}

TEST_F(InstallerDialogTest, escapeClearsTheFiltersBeforeItEndsTheDialog) {
    dialog.OnShowWindow(true);
    const KeyPress escape{Key::Escape};
    // From the menu: each list's own filter, on and off again.
    ASSERT_TRUE(dialog.OnSysCommand(res::kFilterInstalledCommand));
    EXPECT_TRUE(host.filterBoxes[res::kInstalledList]);
    EXPECT_EQ(host.focused, res::kInstalledFilterBox);
    // The filter ignores letter case: delta finds Delta.
    dialog.OnFilterText(res::kInstalledList, "delta");
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Delta"}));
    // Its row is the list's second: selecting it shows Delta, not Bravo.
    Select(installed, res::kInstalledList, 0);
    // Shown row 0 stands for entry 1 of the roster. Using the shown row as the index without
    // translating it would pick Bravo.
    EXPECT_EQ(installedText.text, dialog.Roster().Installed()[1]->m_strSummary);
    // A text box keeps Ctrl+Z; Enter goes to the list.
    EXPECT_FALSE(dialog.OnKey(res::kInstalledFilterBox, {Key::Z, false, true, false}));
    EXPECT_TRUE(dialog.OnKey(res::kInstalledFilterBox, {Key::Enter}));
    EXPECT_EQ(host.focused, res::kInstalledList);

    // The third member of the key press is Ctrl, as in the Ctrl+Z above, so this is Ctrl+L: in the
    // available list it opens that list's filter.
    ASSERT_TRUE(dialog.OnKey(res::kAvailableList, {Key::L, false, true, false}));
    dialog.OnFilterText(res::kAvailableList, "alpha");
    EXPECT_EQ(available.Rows(), (std::vector<std::string>{"Alpha"}));
    // From the available list, its filter; from a button, every one left; then Escape is the
    // dialog's as always.
    EXPECT_TRUE(dialog.OnKey(res::kAvailableList, escape));
    EXPECT_EQ(available.Rows(), (std::vector<std::string>{"Alpha", "Bravo"}));
    // Escape in one list leaves the filter of the other open.
    EXPECT_TRUE(host.filterBoxes[res::kInstalledList]);
    EXPECT_TRUE(dialog.OnKey(res::kSaveButton, escape));
    EXPECT_FALSE(host.filterBoxes[res::kInstalledList]);
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta"}));
    // With no filter left the key is not handled here. The false result passes it on, and the
    // dialog has not ended by itself.
    EXPECT_FALSE(dialog.OnKey(res::kInstalledList, escape));
    EXPECT_TRUE(host.endings.empty());
    for (const MenuEntry& entry : dialog.MenuEntries()) {
        EXPECT_FALSE(entry.command == res::kFilterInstalledCommand && entry.checked);
    }
}

TEST_F(InstallerDialogTest, windowMenuCommandSixteenIsTheAboutBox) {
    // Windows keeps the low four bits of a system command for its own use, so the command has to
    // be compared without them: 16 with 7 added is 23, and without the low four bits that is 16
    // again.
    EXPECT_TRUE(dialog.OnSysCommand(res::kAboutCommand));
    EXPECT_TRUE(dialog.OnSysCommand(res::kAboutCommand | 0x7));  // low bits are the system's
    EXPECT_FALSE(dialog.OnSysCommand(0xF060));                   // close: the default's
    // Two boxes for three calls: the close command opened none.
    EXPECT_EQ(host.aboutBoxes, 2);
}

TEST_F(InstallerDialogTest, aBatchThatFailsSaysHowFarItCameAndALongOneShowsProgress) {
    std::vector<std::string> roster;
    for (int i = 0; i < 200; ++i) {
        roster.push_back(Entry("Car" + std::to_string(i)));
    }
    // Replaces the fixture's roster before the first showing, so the dialog loads 200 cars.
    temp.Write("data/opponent.txt", fixtures::RosterText(roster));
    dialog.OnShowWindow(true);
    dialog.OnShown();
    ASSERT_EQ(installed.Rows().size(), 200u);

    // How many file operations one export takes.
    installed.SelectRow(0);
    // Starts the count for a single removal. Row 0 goes here, which leaves 199 cars.
    faults::Disarm();
    dialog.OnCommand(res::kUninstallButton, Notification::Clicked);
    const long perExport = faults::Count();

    installed.SelectRows({0, 1, 2}, 2);
    // The first export of the batch takes perExport operations and succeeds; the next operation is
    // the first one of the second export, and that one fails.
    faults::Arm(perExport + 1, ENOSPC);
    dialog.OnCommand(res::kUninstallButton, Notification::Clicked);
    faults::Disarm();
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].rfind("1 of 3 cars were removed; the next one could not be.", 0), 0u)
        << host.reports[0];
    // From 199 cars one more is gone. The car whose export failed and the one after it both stay
    // in the list.
    EXPECT_EQ(installed.Rows().size(), 198u);

    // Removing all the others exports each: the progress window follows, then closes.
    std::vector<int> all;
    for (int row = 0; row < 198; ++row) {
        all.push_back(row);
    }
    installed.SelectRows(all, 0);
    dialog.OnCommand(res::kUninstallButton, Notification::Clicked);
    EXPECT_TRUE(installed.Rows().empty());
    // One window in all, and its total is 198: the load, the single removal and the batch of three
    // opened none.
    ASSERT_EQ(host.progress.size(), 1u);
    EXPECT_EQ(host.progress[0].total, 198u);
    EXPECT_EQ(host.progress[0].steps.back(), 198u);
    EXPECT_EQ(host.progress[0].lastText, "Removing cars: 198 of 198");
    EXPECT_TRUE(host.progress[0].closed);
}

TEST_F(InstallerDialogTest, thePicturesChoiceIsKeptInTheGameFolder) {
    dialog.OnShowWindow(true);
    EXPECT_TRUE(host.pictures.empty());
    // Showing the dialog writes no choices file as long as there is no choice to keep.
    EXPECT_FALSE(temp.Exists("data/gearhoard.ini"));
    EXPECT_TRUE(dialog.OnSysCommand(res::kShowPicturesCommand));
    EXPECT_EQ(temp.Read("data/gearhoard.ini"), "ShowPictures=1\r\n");

    // Opened again, it shows them; the old place is read only while the file holds no value.
    const int oldReads = host.oldChoiceReads;
    // Says the opposite of the file. Were the old place still consulted, the pictures would come
    // up hidden.
    host.oldChoices["ShowPictures"] = false;
    dialog.OnShowWindow(false);
    // A second dialog on the same folder can know the choice from the file alone. It shares the
    // host and the controls with the first, so the records of both come together in host.pictures.
    InstallerDialog again{temp.Path(), host,
                          DialogControls{available, installed, availableText, installedText,
                                         availableFrame, installedFrame}};
    again.OnShowWindow(true);
    EXPECT_TRUE(again.PicturesShown());
    // The entries are kept in one local vector, because an iterator from one call of MenuEntries
    // could not be compared with the end of another call's vector.
    const std::vector<MenuEntry> entries = again.MenuEntries();
    const auto pictures = std::find_if(entries.begin(), entries.end(), [](const MenuEntry& e) {
        return e.command == res::kShowPicturesCommand;
    });
    ASSERT_NE(pictures, entries.end());
    EXPECT_TRUE(pictures->checked);
    EXPECT_EQ(host.oldChoiceReads, oldReads);
    EXPECT_TRUE(again.OnSysCommand(res::kShowPicturesCommand));
    EXPECT_EQ(temp.Read("data/gearhoard.ini"), "ShowPictures=0\r\n");
    // The first value is from switching the pictures on, the second from opening again, and the
    // last from switching them off.
    EXPECT_EQ(host.pictures, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(host.reports.empty()) << host.reports[0];
}

TEST_F(InstallerDialogTest, anOldChoiceIsTakenOverOnce) {
    host.oldChoices["ShowPictures"] = true;
    dialog.OnShowWindow(true);
    dialog.OnShown();
    EXPECT_TRUE(dialog.PicturesShown());
    // Taking over the old choice writes it to the file during the showing, without the user doing
    // anything.
    EXPECT_EQ(temp.Read("data/gearhoard.ini"), "ShowPictures=1\r\n");
    EXPECT_EQ(host.oldChoiceReads, 1);
    dialog.OnShowWindow(false);
    dialog.OnShowWindow(true);
    // The second showing finds the value in the file, so the count of reads stays at 1.
    EXPECT_EQ(host.oldChoiceReads, 1);
    EXPECT_TRUE(dialog.PicturesShown());
    EXPECT_TRUE(host.reports.empty()) << host.reports[0];

    // A damaged file holds no value: the old one is taken over again, in its place.
    temp.Write("data/gearhoard.ini", std::string("\0\xFF\x01garbage", 10));
    // Changed from true to false, so that a value still remembered from the first take-over would
    // be noticed.
    host.oldChoices["ShowPictures"] = false;
    dialog.OnShowWindow(false);
    dialog.OnShowWindow(true);
    dialog.OnShown();
    EXPECT_FALSE(dialog.PicturesShown());
    // The garbage is gone and the file holds just the one line.
    EXPECT_EQ(temp.Read("data/gearhoard.ini"), "ShowPictures=0\r\n");
    EXPECT_TRUE(host.reports.empty()) << host.reports[0];
}

TEST_F(InstallerDialogTest, aDamagedChoicesFileOpensWithThePicturesHidden) {
    // The line itself could be read as 1, but the zero byte after it makes the whole file count as
    // damaged. The length of 15 is 14 characters and that zero.
    temp.Write("data/gearhoard.ini", std::string("ShowPictures=1\0", 15));
    dialog.OnShowWindow(true);
    dialog.OnShown();
    EXPECT_FALSE(dialog.PicturesShown());
    EXPECT_TRUE(host.pictures.empty());
    // The damage is not worth a message: with no old choice to take over either, the pictures stay
    // hidden and the cars load as usual.
    EXPECT_TRUE(host.reports.empty()) << host.reports[0];
    EXPECT_TRUE(host.told.empty());
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta"}));
}

TEST_F(InstallerDialogTest, aChoiceThatCannotBeWrittenIsTold) {
    dialog.OnShowWindow(true);
    // The first operation of writing the choice is creating a file, so nothing of it reaches the
    // disk.
    faults::Arm(1, ENOSPC);
    EXPECT_TRUE(dialog.OnSysCommand(res::kShowPicturesCommand));
    faults::Disarm();
    // The pictures appear all the same. What failed is remembering the choice for the next time.
    EXPECT_TRUE(dialog.PicturesShown());
    EXPECT_FALSE(temp.Exists("data/gearhoard.ini"));
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].rfind("The choice to show the pictures could not be kept. cannot "
                                    "create data\\gearhoard.ini",
                                    0),
              0u)
        << host.reports[0];

    // A take-over that cannot be written is told once the dialog is up; it is tried again on
    // the next showing.
    host.oldChoices["ShowPictures"] = true;
    dialog.OnShowWindow(false);
    // The backup was made by the first showing, so the first operation that can fail in this one
    // belongs to writing the choice that is taken over.
    faults::Arm(1, EACCES);
    dialog.OnShowWindow(true);
    faults::Disarm();
    // Still the report from the menu command. The new failure is held back until OnShown.
    EXPECT_EQ(host.reports.size(), 1u);
    dialog.OnShown();
    EXPECT_TRUE(dialog.PicturesShown());
    ASSERT_EQ(host.reports.size(), 2u);
    EXPECT_EQ(host.reports[1].rfind("The choice to show the pictures could not be kept.", 0), 0u)
        << host.reports[1];
    EXPECT_FALSE(temp.Exists("data/gearhoard.ini"));
    dialog.OnShowWindow(false);
    // The file still holds no value, so the old choice is read and written once more, this time
    // without a fault.
    dialog.OnShowWindow(true);
    EXPECT_EQ(temp.Read("data/gearhoard.ini"), "ShowPictures=1\r\n");
}

// A zip of the members given, read as the front end's zip reader would.
class MemberList : public IArchiveMembers {
  public:
    explicit MemberList(std::vector<std::pair<std::string, std::string>> members)
        : members_(std::move(members)) {}
    // Moves to the next member before reading it. The index starts at the largest value of its
    // type, so the first increment wraps around to 0; with one member the second call reaches 1
    // and returns false.
    bool Next(Member& member) override {
        if (++at_ >= members_.size()) {
            return false;
        }
        member = {members_[at_].first, members_[at_].second.size(), true};
        return true;
    }
    // Hands over the current member as a single piece and does not use the number it is given. It
    // needs a Next that returned true before it, or the index points at no member.
    void Read(const std::function<void(const void*, std::size_t)>& piece, std::uint64_t) override {
        piece(members_[at_].second.data(), members_[at_].second.size());
    }

  private:
    std::vector<std::pair<std::string, std::string>> members_;
    // One step before the first member; the wrap to 0 is well defined because the type is
    // unsigned.
    std::size_t at_ = static_cast<std::size_t>(-1);
};

TEST_F(InstallerDialogTest, aKeptRosterIsChosenAsOneEditThatOnlyOkSaves) {
    // Asks for the menu afresh at each call, as the entry's state depends on the files at that
    // moment. Without a match it returns an empty entry, which then fails the checks on text and
    // state.
    const auto entry = [&] {
        for (const MenuEntry& e : dialog.MenuEntries()) {
            if (e.command == res::kEarlierRostersCommand) {
                return e;
            }
        }
        return MenuEntry{};
    };
    dialog.OnShowWindow(true);
    EXPECT_STREQ(entry().text, "&Earlier rosters\xE2\x80\xA6");
    // No history has been written yet, and the backup from the first showing does not count as an
    // earlier roster.
    EXPECT_FALSE(entry().enabled);

    // Added while the dialog is open: the entry is enabled at the next look at the menu, without a
    // new showing.
    temp.Write("data/history/opponent-20261201-120000.txt", fixtures::RosterText({Entry("Alpha")}));
    const std::string roster = temp.Read("data/opponent.txt");
    EXPECT_TRUE(entry().enabled);
    // Cancelled: nothing changes, and nothing can be undone.
    EXPECT_TRUE(dialog.OnSysCommand(res::kEarlierRostersCommand));
    ASSERT_EQ(host.earlierRows.size(), 1u);
    ASSERT_EQ(host.earlierRows[0].size(), 1u);
    // The row compares the kept roster with the installed cars: choosing Alpha alone over Bravo
    // and Delta would add one and remove two.
    EXPECT_NE(
        host.earlierRows[0][0].find(" \xE2\x80\x94 1 opponent \xE2\x80\x94 1 added, 2 removed"),
        std::string::npos)
        << host.earlierRows[0][0];
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta"}));
    // The first menu entry is Undo. Looking at the list and cancelling must not leave a step for
    // it.
    EXPECT_FALSE(dialog.MenuEntries()[0].enabled);

    // Chooses row 0 the next time the window opens.
    host.earlierChoices.push_back(0);
    dialog.OnSysCommand(res::kEarlierRostersCommand);
    EXPECT_EQ(installed.Rows(), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(installed.SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(installedText.text, dialog.Roster().Installed()[0]->m_strSummary);
    // The list has changed but the file has not: putting an earlier roster in place is an edit
    // like any other, and waits for the save.
    EXPECT_EQ(temp.Read("data/opponent.txt"), roster);
    EXPECT_TRUE(dialog.OnSysCommand(res::kUndoCommand));
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta"}));
    EXPECT_TRUE(dialog.OnSysCommand(res::kRedoCommand));
    // After undo and redo Alpha is in place again, and that state is what gets written.
    dialog.OnCommand(res::kSaveButton, Notification::Clicked);
    EXPECT_EQ(host.endings.size(), 1u);
    EXPECT_EQ(temp.Read("data/opponent.txt"), fixtures::RosterText({Entry("Alpha")}));
    EXPECT_TRUE(host.reports.empty()) << host.reports[0];
}

TEST_F(InstallerDialogTest, aKeptRosterThatCannotBeReadIsListedWithWhyAndChangesNothing) {
    const std::string whole = fixtures::RosterText({Entry("Alpha"), Entry("Bravo")});
    temp.Write("data/history/opponent-20261201-120000.txt", fixtures::RosterText({Entry("Alpha")}));
    // The newer of the two is cut off partway, so it can be listed but not loaded.
    temp.Write("data/history/opponent-20261202-120000.txt", whole.substr(0, whole.size() / 2 + 40));
    dialog.OnShowWindow(true);

    host.earlierChoices.push_back(0);
    dialog.OnSysCommand(res::kEarlierRostersCommand);
    ASSERT_EQ(host.earlierRows.size(), 1u);
    ASSERT_EQ(host.earlierRows[0].size(), 2u);
    // The newest comes first, so row 0 is the damaged one. It shows the reason in place of the
    // number of opponents, and the whole one below it is still described.
    EXPECT_NE(
        host.earlierRows[0][0].find("cannot load data\\history\\opponent-20261202-120000.txt: "),
        std::string::npos)
        << host.earlierRows[0][0];
    EXPECT_NE(host.earlierRows[0][1].find("1 opponent"), std::string::npos);
    ASSERT_EQ(host.reports.size(), 1u);
    // Choosing the damaged row is refused with a report, before the installed cars change and
    // without a step to undo.
    EXPECT_EQ(host.reports[0].rfind("The earlier roster could not be put in place.", 0), 0u)
        << host.reports[0];
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta"}));
    EXPECT_FALSE(dialog.MenuEntries()[0].enabled);
}

TEST_F(InstallerDialogTest, aDropThatAddsNothingIsToldAndLeavesTheLists) {
    temp.Write("cars.zip", "PK\x03\x04 not read");
    temp.Write("notes.txt", "a car, surely");
    const struct {
        const char* file;
        const char* told;  // in the box, or in the file error's report
    } kDrops[] = {
        {"cars.zip", "not a zip that can be read"},
        {"notes.txt", "only car packages (.c2c) and zips of them can be added"},
        {"missing.c2c", "missing.c2c"},
    };
    // Every zip is refused by this function, so the bytes written to cars.zip play no part; the
    // text given here is what the user must get to see.
    dialog.OpenZipsWith([](const std::filesystem::path&) -> std::unique_ptr<IArchiveMembers> {
        throw FileError(FileCause::Damaged, 0, "cars.zip", "open", "not a zip that can be read");
    });
    dialog.OnShowWindow(true);
    // Row 1 is selected rather than row 0, so a drop that resets the selection to the top would be
    // noticed.
    Select(available, res::kAvailableList, 1);
    for (const auto& drop : kDrops) {
        SCOPED_TRACE(drop.file);
        host.told.clear();
        host.reports.clear();
        dialog.OnDropFiles({temp.Path() / drop.file});
        // The message may arrive as a plain box or as an error report, depending on the file.
        // Joining both lets one check serve the three drops.
        std::string all;
        for (const std::string& text : host.told) {
            all += text;
        }
        for (const std::string& text : host.reports) {
            all += text;
        }
        EXPECT_NE(all.find(drop.told), std::string::npos) << all;
        EXPECT_EQ(available.Rows(), (std::vector<std::string>{"Alpha", "Bravo"}));
        EXPECT_EQ(available.SelectedRows(), std::vector<int>{1});
    }
}

TEST_F(InstallerDialogTest, aFileErrorStopsADropAndIsToldWithTheFile) {
    // Both packages lie outside the game folder's top level, so they are not in the available list
    // until a drop brings them in.
    for (const char* car : {"Foxtrot", "Golf"}) {
        temp.Write(std::string("downloads/") + car + ".c2c", Entry(car));
    }
    dialog.OnShowWindow(true);
    Select(available, res::kAvailableList, 1);
    // Fails the first file operation of the drop, which falls on Foxtrot.
    faults::Arm(1, ENOSPC);
    dialog.OnDropFiles({temp.Path() / "downloads/Foxtrot.c2c", temp.Path() / "downloads/Golf.c2c"});
    faults::Disarm();
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].rfind("The files could not be added. ", 0), 0u) << host.reports[0];
    EXPECT_NE(host.reports[0].find("Foxtrot.c2c"), std::string::npos) << host.reports[0];
    // Golf is not in the list either, although it came second and was itself in order: the error
    // ended the whole drop.
    EXPECT_EQ(available.Rows(), (std::vector<std::string>{"Alpha", "Bravo"}));
    EXPECT_EQ(available.SelectedRows(), std::vector<int>{1});
    EXPECT_FALSE(temp.Exists("Foxtrot.c2c"));
}

TEST_F(InstallerDialogTest, aDroppedZipReplacesArtworkOnlyWhenTheUserSaysSo) {
    // The member in the zip is spelled AlpCI.twt. Reading the result back under this name shows
    // that the existing file was replaced and not joined by a second one in other letters.
    const std::string artwork = "data/intrface/carimage/ALPCI.TWT";
    temp.Write("alpha.zip", "PK");
    // Each drop needs a new list, since one that has been read to its end does not start again.
    // The content of alpha.zip is not used.
    dialog.OpenZipsWith([](const std::filesystem::path&) {
        return std::make_unique<MemberList>(
            std::vector<std::pair<std::string, std::string>>{{"art/AlpCI.twt", "new picture"}});
    });
    dialog.OnShowWindow(true);
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        // Puts the old picture back, so that the second round has something to replace whatever
        // the first one did.
        temp.Write(artwork, "old picture");
        host.questions.clear();
        // Answer 0 replaces the file and answer 1 keeps it.
        host.answers = {replace ? 0u : 1u};
        dialog.OnDropFiles({temp.Path() / "alpha.zip"});
        ASSERT_EQ(host.questions.size(), 1u);
        EXPECT_EQ(host.questions[0].headline,
                  "Replace the picture file data\\intrface\\carimage\\AlpCI.TWT?");
        EXPECT_EQ(temp.Read(artwork), replace ? "new picture" : "old picture");
    }
}

TEST_F(InstallerDialogTest, aNamedRosterIsPutInPlaceAsOneEditThatOnlyOkSaves) {
    dialog.OnShowWindow(true);
    const auto entry = [&] {
        // The entries are held in a vector so that the one before the match can be looked at too:
        // named rosters must follow directly after the earlier ones.
        const std::vector<MenuEntry> entries = dialog.MenuEntries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].command == res::kNamedRostersCommand) {
                EXPECT_EQ(entries[i - 1].command, res::kEarlierRostersCommand);
                return entries[i];
            }
        }
        return MenuEntry{};
    };
    EXPECT_STREQ(entry().text, "&Named rosters\xE2\x80\xA6");
    // With none kept yet it opens all the same: it is where the first one is kept.
    EXPECT_TRUE(entry().enabled);

    const std::string roster = temp.Read("data/opponent.txt");
    host.boxes.names = {"Pair"};
    // Each function queued here plays the user in one opening of the window. This one keeps the
    // installed cars, Bravo and Delta, under the name Pair and leaves with Cancel.
    host.namedWindows.push_back([](NamedRostersForm& form, IFormWindow& window) {
        form.OnCommand(res::kKeepCurrentButton, Notification::Clicked, -1, window);
        form.OnCommand(res::kCancelCommand, Notification::Clicked, 0, window);
    });
    EXPECT_TRUE(dialog.OnSysCommand(res::kNamedRostersCommand));
    // Installing Alpha makes the list differ from Pair, so that putting Pair in place has
    // something to change.
    Select(available, res::kAvailableList, 0);
    dialog.OnCommand(res::kInstallButton, Notification::Clicked);
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta", "Alpha"}));

    host.namedWindows.push_back([](NamedRostersForm& form, IFormWindow& window) {
        // Measured against the three cars now installed, Pair has two opponents and would remove
        // one, which is Alpha.
        EXPECT_EQ(form.Rows(),
                  std::vector<std::string>{"Pair \xE2\x80\x94 2 opponents \xE2\x80\x94 1 removed"});
        form.OnCommand(res::kOkCommand, Notification::Clicked, 0, window);
    });
    dialog.OnSysCommand(res::kNamedRostersCommand);
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta"}));
    // Both cars that were put in place are selected.
    EXPECT_EQ(installed.SelectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(temp.Read("data/opponent.txt"), roster);
    EXPECT_TRUE(dialog.OnSysCommand(res::kUndoCommand));
    // A single undo brings Alpha back: the exchange of the whole list is one step.
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta", "Alpha"}));
    EXPECT_TRUE(dialog.OnSysCommand(res::kRedoCommand));
    dialog.OnCommand(res::kSaveButton, Notification::Clicked);
    EXPECT_EQ(host.endings.size(), 1u);
    // The saved roster equals the one at the start, because Pair was kept before Alpha was
    // installed.
    EXPECT_EQ(temp.Read("data/opponent.txt"), roster);
    EXPECT_TRUE(host.reports.empty()) << host.reports[0];
    EXPECT_TRUE(host.boxes.reports.empty()) << host.boxes.reports[0];
}

TEST_F(InstallerDialogTest, keepAsInEarlierRostersKeepsTheChosenOneUnderAName) {
    temp.Write("data/history/opponent-20261201-120000.txt", fixtures::RosterText({Entry("Alpha")}));
    dialog.OnShowWindow(true);
    // Asks to keep row 0 under a name, with no choice queued after it, so the window is then left
    // by cancelling.
    host.earlierKeeps = {0};
    host.boxes.names = {"Old club"};
    dialog.OnSysCommand(res::kEarlierRostersCommand);
    ASSERT_EQ(host.boxes.prompts.size(), 1u);
    EXPECT_EQ(host.boxes.prompts[0].Caption(), "Keep as");
    // A separate object on the same folder finds the roster through the files and not through
    // anything the dialog remembers.
    const NamedRosters named(dialog.Folder());
    const std::optional<NamedRoster> kept = named.Find("Old club");
    ASSERT_TRUE(kept);
    const OpponentList entries = named.Read(*kept);
    // One car, Alpha: the chosen earlier roster was kept, and not the installed Bravo and Delta.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->m_strCar, "Alpha");
    ASSERT_EQ(host.boxes.told.size(), 1u);
    EXPECT_NE(host.boxes.told[0].find("kept as \xE2\x80\x9COld club\xE2\x80\x9D"),
              std::string::npos)
        << host.boxes.told[0];
    // Cancelled afterwards: the installed cars stay.
    EXPECT_EQ(installed.Rows(), (std::vector<std::string>{"Bravo", "Delta"}));
}

}  // namespace
}  // namespace gh
