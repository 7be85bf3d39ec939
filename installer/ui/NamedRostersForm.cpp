/*
 * Lists the named rosters as rows of text and carries out what the window's controls ask for.
 * OnKey() turns its keys into button clicks, and OnCommand() sorts out the notification, asks
 * CanAct(), then chooses a roster or runs one of the three actions. An action that gets as far as
 * changing the folder ends in Reload(), which builds the rows anew and settles the selection. Rows
 * and rosters share their numbering, so a row number from the list finds its roster through
 * RowAt().
 */
#include "ui/NamedRostersForm.h"

#include <algorithm>
#include <iterator>

#include "fileio/CodePage.h"
#include "ui/KeepUnderName.h"
#include "ui/NamePromptForm.h"
#include "ui/ResourceIds.h"

namespace gh {

namespace {

// An em dash between spaces, in UTF-8 as the rows are.
constexpr const char* kDash = " \xE2\x80\x94 ";

std::vector<NamedRosterSummary> ListNamed(const RosterEditor& editor) {
    return editor.NamedRosters();
}

}  // namespace

std::string NamedRosterRow(const NamedRosterSummary& named) {
    const std::string name = Windows1252ToUtf8(named.roster.name);
    if (!named.opponents) {
        return name + kDash + named.problem;
    }
    const std::string opponents =
        std::to_string(*named.opponents) + (*named.opponents == 1 ? " opponent" : " opponents");
    // The difference is optional even for a roster that was read; without it the row ends after
    // the count, as in "Club night — 1 opponent".
    return name + kDash + opponents +
           (named.difference ? kDash + DescribeDifference(*named.difference) : std::string());
}

NamedRostersForm::NamedRostersForm(const RosterEditor& editor) : editor_(editor) {
    SetRows(ListNamed(editor_));
    selection_ = rows_.empty() ? -1 : 0;
}

void NamedRostersForm::SetRows(std::vector<NamedRosterSummary> rosters) {
    // Both lists are replaced together, since row i of one must describe entry i of the other.
    // References into the old rosters_ end here.
    rosters_ = std::move(rosters);
    rows_.clear();
    for (const NamedRosterSummary& named : rosters_) {
        rows_.push_back(NamedRosterRow(named));
    }
}

const NamedRosterSummary* NamedRostersForm::RowAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rosters_.size()) {
        return nullptr;
    }
    return &rosters_[static_cast<std::size_t>(row)];
}

bool NamedRostersForm::CanAct(int controlId, int selectedRow) const {
    const NamedRosterSummary* named = RowAt(selectedRow);
    switch (controlId) {
        case res::kOkCommand:
        case res::kNamedRostersList:
        case res::kRenameButton:
            // One that cannot be read has no name of its own to put in place or change.
            return named != nullptr && named->opponents.has_value();
        // One that cannot be read can still be deleted, so a selected row is enough.
        case res::kDeleteButton:
            return named != nullptr;
        case res::kKeepCurrentButton:
        case res::kCancelCommand:
            return true;
        default:
            return false;
    }
}

NamedRostersForm::Outcome NamedRostersForm::OnCommand(int controlId, Notification notification,
                                                      int selectedRow, IFormWindow& window) {
    static constexpr int kButtons[] = {res::kOkCommand, res::kCancelCommand,
                                       res::kKeepCurrentButton, res::kRenameButton,
                                       res::kDeleteButton};
    // In the list only a double-click chooses; a single click there is ignored. For "Ok" the kind
    // of notification is not looked at, as `choose` also passes the test for Clicked below.
    const bool choose = controlId == res::kNamedRostersList
                            ? notification == Notification::DoubleClicked
                            : controlId == res::kOkCommand;
    const bool button =
        std::find(std::begin(kButtons), std::end(kButtons), controlId) != std::end(kButtons);
    if (!button && !choose) {
        return Outcome::Ignored;
    }
    if (notification != Notification::Clicked && !choose) {
        return Outcome::Ignored;
    }
    // A double-click is tested as "Ok", so both follow one rule. Past this point `named` is not
    // null for choosing, renaming and deleting, which read it without a further test; it may be
    // null for the other two buttons.
    if (!CanAct(choose ? res::kOkCommand : controlId, selectedRow)) {
        return Outcome::Done;
    }
    // Set before the action runs, as the actions hand it to Reload() as the row to fall back on.
    selection_ = selectedRow;
    const NamedRosterSummary* named = RowAt(selectedRow);
    if (choose) {
        chosen_ = named->roster.name;
        return Outcome::Closed;
    }
    switch (controlId) {
        case res::kCancelCommand:
            chosen_.reset();
            return Outcome::Closed;
        case res::kKeepCurrentButton:
            KeepCurrent(window);
            return Outcome::RowsChanged;
        case res::kRenameButton:
            Rename(*named, window);
            return Outcome::RowsChanged;
        default:
            Delete(*named, window);
            return Outcome::RowsChanged;
    }
}

NamedRostersForm::Outcome NamedRostersForm::OnKey(KeyPress key, int selectedRow,
                                                  IFormWindow& window) {
    // Delete and F2 count only when pressed alone; with Shift, Ctrl or Alt they are left to the
    // control.
    if (key.shift || key.ctrl || key.alt) {
        return Outcome::Ignored;
    }
    if (key.key == Key::Delete) {
        return OnCommand(res::kDeleteButton, Notification::Clicked, selectedRow, window);
    }
    if (key.key == Key::F2) {
        return OnCommand(res::kRenameButton, Notification::Clicked, selectedRow, window);
    }
    return Outcome::Ignored;
}

void NamedRostersForm::KeepCurrent(IFormWindow& window) {
    // Saving a list that was only partly loaded would keep a roster with cars missing, so nothing
    // is asked or written.
    if (!editor_.IsComplete()) {
        window.Tell(
            "The installed cars could not all be loaded, so they are not kept under a name.",
            "What the dialog holds is only part of the roster.");
        return;
    }
    const std::optional<std::string> kept = KeepUnderName(
        window, editor_.Folder(),
        NamePromptForm("Keep current as", "Keep the installed cars under the name:"),
        [this](std::string_view name, NamedRosters::WhenTaken whenTaken) {
            NamedRosters(editor_.Folder()).Save(name, editor_.Roster().Installed(), whenTaken);
        });
    // Without a kept name the empty text matches no roster, and the selection stays at its row.
    Reload(window, kept.value_or(std::string()), selection_);
}

void NamedRostersForm::Rename(const NamedRosterSummary& named, IFormWindow& window) {
    // A copy, because `named` lies in rosters_, which Reload() replaces while it still needs the
    // name to look for.
    const std::string from = named.roster.name;
    NamePromptForm prompt("Rename", "New name for " + QuotedName(from) + ":",
                          Windows1252ToUtf8(from));
    window.RunNamePrompt(prompt);
    // A cancelled prompt or an unchanged name leaves the folder alone. The comparison is exact, so
    // a change of letter case goes on to the rename.
    if (!prompt.Name() || *prompt.Name() == from) {
        return;
    }
    const std::string& to = *prompt.Name();
    try {
        // Another letter case of its own name is no other roster's: that renames it in place.
        const std::optional<NamedRoster> taken = NamedRosters(editor_.Folder()).Find(to);
        if (taken && taken->gamePath != named.roster.gamePath) {
            window.Tell("A named roster " + QuotedName(to) + " is kept already.",
                        "Choose another name, or delete that one first.");
            return;
        }
        NamedRosters(editor_.Folder()).Rename(from, to);
    } catch (const FileError& error) {
        window.ReportFileError(QuotedName(from) + " could not be renamed.", error);
        // The old name is looked for, as the roster should still bear it after a failed rename; if
        // it is gone, the row number decides.
        Reload(window, from, selection_);
        return;
    }
    Reload(window, to, selection_);
}

void NamedRostersForm::Delete(const NamedRosterSummary& named, IFormWindow& window) {
    // These are the places of the answers in the question's list below, so the two must keep the
    // same order.
    enum : std::size_t { kDelete, kKeepIt };
    const Question question{"Delete the named roster " + QuotedName(named.roster.name) + "?",
                            "It is kept in Earlier rosters (data\\history), and can be brought "
                            "back from there as long as it is kept.",
                            {"Delete", "Keep it"},
                            kKeepIt,
                            kKeepIt};
    if (window.Ask(question) != kDelete) {
        return;
    }
    try {
        NamedRosters(editor_.Folder()).Delete(named.roster.name);
    } catch (const FileError& error) {
        window.ReportFileError(QuotedName(named.roster.name) + " could not be deleted.", error);
    }
    // Runs after a failed delete too. With no name to look for, the row number decides: deleting
    // row 2 of five selects the one that moved up to row 2, and deleting row 4, the last, selects
    // row 3.
    Reload(window, std::string(), selection_);
}

void NamedRostersForm::Reload(IFormWindow& window, const std::string& name, int row) {
    try {
        // ListNamed() runs before SetRows() changes anything, so when it throws the earlier rows
        // stay and the selection is still worked out against them.
        SetRows(ListNamed(editor_));
    } catch (const FileError& error) {
        window.ReportFileError("The named rosters could not be read again.", error);
    }
    const auto at = std::find_if(rosters_.begin(), rosters_.end(), [&](const auto& named) {
        return !name.empty() && named.roster.name == name;
    });
    if (at != rosters_.end()) {
        selection_ = static_cast<int>(at - rosters_.begin());
    } else if (rosters_.empty()) {
        selection_ = -1;
    } else {
        // The empty list is dealt with first because clamp needs an upper bound no lower than 0. A
        // row of -1 becomes 0, so the first roster kept in an empty list gets selected.
        selection_ = std::clamp(row, 0, static_cast<int>(rosters_.size()) - 1);
    }
}

}  // namespace gh
