// The dialog and the packages that hold the same car: what the available list's description
// says of them, and letting go of exact duplicates.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/OpponentText.h"
#include "support/TempFolder.h"
#include "ui/ExactDuplicatesText.h"
#include "ui/InstallerDialog.h"
#include "ui/ResourceIds.h"
#include "ui/StandInControls.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;

std::string Entry(const std::string& car) {
    return fixtures::EntryText(
        fixtures::SampleEntry(car, "D" + car.substr(0, 3), car.substr(0, 3)));
}

// Alpha.c2c and Alpha2.c2c hold the same bytes, Alpha3.c2c the same car in other bytes; the
// roster holds Bravo.
class ExactDuplicatesTest : public ::testing::Test {
  protected:
    ExactDuplicatesTest() {
        temp.Write("Alpha.c2c", Entry("Alpha"));
        temp.Write("Alpha2.c2c", Entry("Alpha"));
        temp.Write("Alpha3.c2c", "\r\n" + Entry("Alpha"));
        temp.Write("bravo.C2C", Entry("Bravo"));
        temp.Write("data/opponent.txt", fixtures::RosterText({Entry("Bravo")}));
        available.dialog = &dialog;
        installed.dialog = &dialog;
        dialog.OnShowWindow(true);
    }

    void Select(std::vector<int> rows) {
        available.SelectRows(rows, rows.front());
        dialog.OnCommand(res::kAvailableList, Notification::SelectionChanged);
    }
    const MenuEntry& RemoveEntry() const {
        static std::vector<MenuEntry> entries;
        entries = dialog.MenuEntries();
        return *std::find_if(entries.begin(), entries.end(), [](const MenuEntry& entry) {
            return entry.command == res::kRemoveDuplicatesCommand;
        });
    }

    testing::TempFolder temp;
    testing::Host host;
    testing::RoutedList available{res::kAvailableList};
    testing::RoutedList installed{res::kInstalledList};
    testing::TextBox availableText, installedText;
    testing::Frame availableFrame, installedFrame;
    InstallerDialog dialog{temp.Path(), host,
                           DialogControls{available, installed, availableText, installedText,
                                          availableFrame, installedFrame}};
};

TEST_F(ExactDuplicatesTest, TheAvailableDescriptionNamesThePackagesOfItsCarAndNothingElseChanges) {
    ASSERT_EQ(available.Rows(), (Strings{"Alpha", "Alpha", "Alpha", "Bravo"}));
    const std::string summary(dialog.Roster().Available()[0]->m_strSummary);
    Select({0});
    EXPECT_EQ(availableText.text, summary + "\r\nAlso in: Alpha2.c2c (the same bytes), Alpha3.c2c");
    Select({2});
    EXPECT_EQ(availableText.text, summary + "\r\nAlso in: Alpha.c2c, Alpha2.c2c");
    Select({3});
    EXPECT_EQ(availableText.text, std::string(dialog.Roster().Available()[3]->m_strSummary));

    // The installed copy shows, and saves, the summary and text it always had.
    Select({0});
    dialog.OnCommand(res::kInstallButton, Notification::Clicked);
    EXPECT_EQ(installedText.text, summary);
    dialog.OnCommand(res::kSaveButton, Notification::Clicked);
    EXPECT_EQ(temp.Read("data/opponent.txt"),
              fixtures::RosterText({Entry("Bravo"), Entry("Alpha")}));
}

TEST_F(ExactDuplicatesTest, ExactDuplicatesMoveIntoRemovedOnlyWhenTheUserSaysSo) {
    // Alpha3.c2c has no twin in bytes: nothing to offer.
    Select({2});
    EXPECT_FALSE(RemoveEntry().enabled);
    EXPECT_TRUE(dialog.OnSysCommand(res::kRemoveDuplicatesCommand));
    ASSERT_EQ(host.told.size(), 1u);
    EXPECT_TRUE(host.questions.empty());

    // Chosen on the second of the set: the first in file name order stays. Escape moves nothing.
    Select({1, 3});
    EXPECT_TRUE(RemoveEntry().enabled);
    dialog.OnSysCommand(res::kRemoveDuplicatesCommand);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].headline,
              "Move 1 package that holds the very bytes of another to data\\removed?");
    EXPECT_EQ(host.questions[0].detail.substr(0, 35), "Kept: Alpha.c2c\nMoved: Alpha2.c2c\n\n");
    EXPECT_EQ(host.questions[0].answers[host.questions[0].cancelAnswer], "Keep them");
    EXPECT_TRUE(temp.Exists("Alpha2.c2c"));
    EXPECT_EQ(available.Rows().size(), 4u);

    host.answers.push_back(kMoveThem);
    dialog.OnSysCommand(res::kRemoveDuplicatesCommand);
    EXPECT_EQ(available.Rows(), (Strings{"Alpha", "Alpha", "Bravo"}));
    EXPECT_EQ(available.SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(temp.Read("data/removed/Alpha2.c2c"), Entry("Alpha"));
    EXPECT_FALSE(temp.Exists("Alpha2.c2c"));
    EXPECT_EQ(availableText.text, std::string(dialog.Roster().Available()[0]->m_strSummary) +
                                      "\r\nAlso in: Alpha3.c2c");
    // No edit of the roster: nothing to take back, the installed list as it was.
    EXPECT_FALSE(dialog.MenuEntries()[0].enabled);
    EXPECT_EQ(installed.Rows(), Strings{"Bravo"});
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(ExactDuplicatesTest, UnderAFilterTheRowsShownAndSelectedAreTheOnesComparedAndKept) {
    temp.Write("Aaron.c2c", Entry("Aaron"));
    dialog.OnShowWindow(false);
    dialog.OnShowWindow(true);
    ASSERT_TRUE(dialog.OnSysCommand(res::kFilterAvailableCommand));
    dialog.OnFilterText(res::kAvailableList, "alpha");
    ASSERT_EQ(available.Rows(), (Strings{"Alpha", "Alpha", "Alpha"}));
    // Shown row 2 is Alpha3.c2c, whose bytes no other package holds; shown row 1 is Alpha2.c2c.
    Select({2});
    EXPECT_FALSE(RemoveEntry().enabled);
    Select({1});
    ASSERT_TRUE(RemoveEntry().enabled);
    host.answers.push_back(kMoveThem);
    dialog.OnSysCommand(res::kRemoveDuplicatesCommand);
    EXPECT_EQ(temp.Read("data/removed/Alpha2.c2c"), Entry("Alpha"));
    EXPECT_EQ(available.Rows(), (Strings{"Alpha", "Alpha"}));
    // Alpha.c2c stays selected: the first row shown.
    EXPECT_EQ(available.SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(availableText.text, std::string(dialog.Roster().Available()[1]->m_strSummary) +
                                      "\r\nAlso in: Alpha3.c2c");
}

}  // namespace
}  // namespace gh
