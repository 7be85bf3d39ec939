/*
 * Carries out edit commands on the row selected in the available or installed view. The selection
 * is read before the edit, since the editor works on row numbers, and the row the edit reports is
 * selected afterwards.
 */
#include "session/SelectionEdits.h"

namespace gh {

SelectionEdits::SelectionEdits(RosterEditor& editor, IListView& availableView,
                               IListView& installedView)
    : editor_(editor), availableView_(availableView), installedView_(installedView) {}

void SelectionEdits::Install() {
    if (const auto row = Selected(Side::Available)) {
        Show(editor_.Install(*row));
    }
}

std::string SelectionEdits::Uninstall() {
    const auto row = Selected(Side::Installed);
    if (!row) {
        return {};
    }
    // Throws when the car's package cannot be written, so the selection then stays as it was.
    Removal removal = editor_.Uninstall(*row);
    Show(removal.show);
    return removal.package;
}

void SelectionEdits::MoveUp() {
    if (const auto row = Selected(Side::Installed)) {
        Show(editor_.MoveUp(*row));
    }
}

void SelectionEdits::MoveDown() {
    if (const auto row = Selected(Side::Installed)) {
        Show(editor_.MoveDown(*row));
    }
}

void SelectionEdits::Undo() {
    Show(editor_.Undo());
}

void SelectionEdits::Redo() {
    Show(editor_.Redo());
}

std::optional<std::size_t> SelectionEdits::Selected(Side side) const {
    const int row = (side == Side::Installed ? installedView_ : availableView_).SelectedRow();
    // With three entries, rows 0 to 2 pass, while -1 and 3 count as no selection.
    if (row < 0 || static_cast<std::size_t>(row) >= editor_.Roster().Of(side).size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

void SelectionEdits::Show(const std::optional<RowToShow>& row) {
    // A move at the list's edge reports no row, which leaves the selection alone.
    if (!row) {
        return;
    }
    // An uninstall reports an available row, so the selection can land in the other view.
    IListView& view = row->side == Side::Installed ? installedView_ : availableView_;
    view.SelectRow(static_cast<int>(row->row));
    view.ShowSelection();
}

}  // namespace gh
