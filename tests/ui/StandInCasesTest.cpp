// The shared table of dialog cases on the stand-in controls: the dialog's behaviour alone, with
// the clicks and keys a list box and a dialog would pass on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fileio/CodePage.h"
#include "support/TempFolder.h"
#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/StandInControls.h"
#include "ui/cases/DialogCases.h"
#include "zip/LibarchiveZip.h"

namespace gh {
namespace {

// Plays the steps of a dialog case on an InstallerDialog, keeping for it what a real window would:
// the focused control, the anchor row of a range selection and the time of each typed character.
// The dialog's requests to its window land in `host_`, whose queues feed answers back.
class StandInDriver : public cases::IDialogDriver {
  public:
    explicit StandInDriver(const std::filesystem::path& folder) : folder_(folder) { Open(); }

    // False means the step could not be carried out. Some steps pass on the dialog's own answer,
    // others succeed once delivered.
    bool Do(const cases::Step& step) override {
        using cases::Do;
        switch (step.what) {
            case Do::Click:
            case Do::DoubleClick:
                // The row is selected before the dialog hears of it, as a real list box does. A
                // double click is a click first, then its own notification, and only that second
                // answer counts.
                List(step.control).SelectRow(step.row);
                anchor_ = step.row;
                Changed(step.control);
                return step.what == Do::Click ||
                       dialog_->OnCommand(step.control, Notification::DoubleClicked);
            case Do::ShiftClick: {
                // The anchor stays put, so ranges can be redrawn from it: with anchor 1, a
                // shift-click on row 3 selects 1 to 3, and one on row 0 after that selects 0 and
                // 1.
                std::vector<int> rows;
                for (int row = std::min(anchor_, step.row); row <= std::max(anchor_, step.row);
                     ++row) {
                    rows.push_back(row);
                }
                List(step.control).SelectRows(rows, step.row);
                return Changed(step.control);
            }
            case Do::CtrlClick: {
                // Toggles one row and leaves the others selected. Inserting at the upper bound
                // keeps ascending rows in order: {0, 3} with row 2 clicked becomes {0, 2, 3}.
                std::vector<int> rows = List(step.control).SelectedRows();
                const auto at = std::find(rows.begin(), rows.end(), step.row);
                if (at == rows.end()) {
                    rows.insert(std::upper_bound(rows.begin(), rows.end(), step.row), step.row);
                } else {
                    rows.erase(at);
                }
                List(step.control).SelectRows(rows, step.row);
                anchor_ = step.row;
                return Changed(step.control);
            }
            case Do::Press:
                focus_ = step.control;
                return dialog_->OnCommand(step.control, Notification::Clicked);
            case Do::Key:
                return Key(step);
            case Do::Type:
                focus_ = step.control;
                for (const char32_t typed : CodePoints(step.text)) {
                    // Time passes even for a character that TypeAheadChar() turns down, so the
                    // next one arrives 100 later still.
                    clock_ += 100;
                    if (const std::optional<char> c = TypeAheadChar(typed)) {
                        dialog_->OnCharacter(step.control, *c, clock_);
                    }
                }
                return true;
            case Do::FindText:
                if (host_.findBoxOn == 0) {
                    return false;
                }
                dialog_->OnFindText(step.text);
                return true;
            case Do::FilterText:
                if (!host_.filterBoxes[step.control]) {
                    return false;
                }
                focus_ = host_.focused;
                dialog_->OnFilterText(step.control, step.text);
                return true;
            case Do::Drop:
                dialog_->OnDropFiles({folder_ / step.text});
                return true;
            case Do::ChooseEarlier:
                // Queued ahead of the command, because RunEarlierRosters() takes the choice while
                // the command runs. A choice still queued afterwards means the window never
                // opened, and the step fails.
                host_.earlierChoices.push_back(step.row);
                return dialog_->OnSysCommand(res::kEarlierRostersCommand) &&
                       host_.earlierChoices.empty();
            case Do::KeepNamed:
            case Do::ChooseNamed:
                return WorkNamed(step);
            case Do::ShowPictures:
                return dialog_->OnSysCommand(res::kShowPicturesCommand);
            case Do::RemoveDuplicates:
                // Answers the confirming question with its first choice; an answer left over shows
                // that no question was asked.
                host_.answers.push_back(0);
                return dialog_->OnSysCommand(res::kRemoveDuplicatesCommand) &&
                       host_.answers.empty();
            case Do::PutFile:
                return false;  // RunCase's own
            case Do::Reopen:
                // The control pressed must really end the dialog, which shows as an entry in
                // `endings`.
                if (!dialog_->OnCommand(step.control, Notification::Clicked) ||
                    host_.endings.empty()) {
                    return false;
                }
                dialog_->OnShowWindow(false);
                dialog_.reset();
                // DialogOpen() goes by `endings`, so the old ending must go before the new dialog
                // starts. The host, the controls and the folder live on, and with them everything
                // told so far.
                host_.endings.clear();
                Open();
                return true;
        }
        return false;
    }
    std::vector<std::string> Rows(int listId) override {
        std::vector<std::string> rows;
        for (const std::string& row : List(listId).Rows()) {
            // Rows are held in Windows-1252, while the cases compare UTF-8.
            rows.push_back(Windows1252ToUtf8(row));
        }
        return rows;
    }
    std::vector<int> SelectedRows(int listId) override { return List(listId).SelectedRows(); }
    int FocusedRow(int listId) override { return List(listId).FocusedRow(); }
    bool FindBoxOpen() override { return host_.findBoxOn != 0; }
    bool DialogOpen() override { return host_.endings.empty(); }
    bool PicturesShown() override { return dialog_->PicturesShown(); }
    std::vector<std::string> Told() override {
        std::vector<std::string> told = host_.told;
        told.insert(told.end(), host_.reports.begin(), host_.reports.end());
        told.insert(told.end(), host_.boxes.told.begin(), host_.boxes.told.end());
        told.insert(told.end(), host_.boxes.reports.begin(), host_.boxes.reports.end());
        if (host_.aboutBoxes > 0) {
            told.emplace_back(AboutBoxTemplate().caption);
        }
        return told;
    }

  private:
    void Open() {
        dialog_.emplace(folder_, host_,
                        DialogControls{available_, installed_, availableText_, installedText_,
                                       availableFrame_, installedFrame_});
        // RoutedList::ShowSelection() calls the dialog through this pointer, so both lists are
        // wired up before the dialog is shown.
        available_.dialog = &*dialog_;
        installed_.dialog = &*dialog_;
        dialog_->OpenZipsWith(OpenZipWithLibarchive());
        dialog_->OnShowWindow(true);
        dialog_->OnShown();
    }
    // The named rosters' window, worked as its buttons would be.
    bool WorkNamed(const cases::Step& step) {
        bool closed = false;
        // Runs inside OnSysCommand() below, when the host opens the window, which is why it can
        // set the local `closed`.
        host_.namedWindows.push_back([&](NamedRostersForm& form, IFormWindow& boxes) {
            using Outcome = NamedRostersForm::Outcome;
            if (step.what == cases::Do::KeepNamed) {
                host_.boxes.names.push_back(step.text);
                // Keeping a roster must add exactly one row. Otherwise the early return leaves
                // `closed` false, and the whole step fails.
                const std::size_t before = form.Rows().size();
                if (form.OnCommand(res::kKeepCurrentButton, Notification::Clicked, form.Selection(),
                                   boxes) != Outcome::RowsChanged ||
                    form.Rows().size() != before + 1) {
                    return;
                }
                closed = form.OnCommand(res::kCancelCommand, Notification::Clicked,
                                        form.Selection(), boxes) == Outcome::Closed;
                return;
            }
            closed = form.OnCommand(res::kOkCommand, Notification::Clicked, step.row, boxes) ==
                     Outcome::Closed;
        });
        return dialog_->OnSysCommand(res::kNamedRostersCommand) && host_.namedWindows.empty() &&
               closed;
    }
    testing::RoutedList& List(int id) {
        return id == res::kInstalledList ? installed_ : available_;
    }
    bool Changed(int listId) {
        focus_ = listId;
        return dialog_->OnCommand(listId, Notification::SelectionChanged);
    }
    bool Key(const cases::Step& step) {
        // A key sent to the find box leaves `focus_` on the control beneath, where keys go again
        // once the box has closed.
        if (step.control != res::kFindBox) {
            focus_ = step.control;
        }
        const int focus = host_.findBoxOn != 0 ? res::kFindBox : focus_;
        // Zeroed first, so that any other value after OnKey() means the dialog moved the focus
        // during this key.
        host_.focused = 0;
        const bool taken = dialog_->OnKey(focus, step.key);
        if (host_.focused != 0) {
            focus_ = host_.focused;
        }
        if (taken) {
            return true;
        }
        // What a dialog does with the keys its behaviour leaves alone.
        if (step.key.key == gh::Key::Escape) {
            dialog_->OnCommand(res::kCancelButton, Notification::Clicked);
        }
        return true;
    }
    // The characters a keyboard would type for `utf8`, one by one.
    static std::vector<char32_t> CodePoints(std::string_view utf8) {
        std::vector<char32_t> points;
        for (std::size_t i = 0; i < utf8.size();) {
            const auto lead = static_cast<unsigned char>(utf8[i]);
            // The lead byte gives the length of the UTF-8 sequence, and the mask strips its length
            // bits. For C3 A9 the length is 2 and the mask 1F, leaving 3; adding six bits from A9
            // gives (3 << 6) | 29 = E9, the letter é. The bounds test in the inner loop stops a
            // sequence cut short from reading past the end.
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t point = length == 1 ? lead : lead & (0x7F >> length);
            for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
                point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            }
            points.push_back(point);
            i += length;
        }
        return points;
    }

    std::filesystem::path folder_;
    testing::Host host_;
    testing::RoutedList available_{res::kAvailableList};
    testing::RoutedList installed_{res::kInstalledList};
    testing::TextBox availableText_, installedText_;
    testing::Frame availableFrame_, installedFrame_;
    // Declared after the folder, host and controls it is built on, so it is destroyed before them.
    std::optional<InstallerDialog> dialog_;
    int anchor_ = 0;
    int focus_ = res::kSaveButton;
    std::uint64_t clock_ = 1'000'000;
};

TEST(DialogCases, PassOnTheStandInControls) {
    // RunCase() returns an empty string when a case passes, and otherwise text that the failed
    // comparison prints.
    for (const cases::DialogCase& dialogCase : cases::DialogCases()) {
        SCOPED_TRACE(dialogCase.name);
        testing::TempFolder temp;
        cases::WriteCaseGame(temp.Path());
        StandInDriver driver(temp.Path());
        EXPECT_EQ(cases::RunCase(dialogCase, driver, temp.Path()), "");
    }
}

// Under Wine 8 a character outside the code page typed into the find box never showed there, so
// this case stays off the table every front end runs.
TEST(DialogCases, FindTextHoldingACharacterNoCarsNameCanHoldSelectsNothing) {
    cases::Expect expect;
    expect.installed = {"Falcon", "Gecko", "Hornet", "Ibis"};
    expect.findOpen = true;
    // The last two bytes of the text are the Greek capital omega, which Windows-1252 lacks. The F
    // key step has to open the find box first, since FindText fails without one.
    const cases::DialogCase dialogCase{
        "find text holding a character no car's name can hold selects nothing",
        {{cases::Do::Click, res::kAvailableList, 0},
         {cases::Do::Key, res::kAvailableList, -1, KeyPress{Key::F, false, true, false}},
         {cases::Do::FindText, res::kFindBox, -1, {}, "b\xCE\xA9"}},
        expect};
    testing::TempFolder temp;
    cases::WriteCaseGame(temp.Path());
    StandInDriver driver(temp.Path());
    EXPECT_EQ(cases::RunCase(dialogCase, driver, temp.Path()), "");
}

}  // namespace
}  // namespace gh
