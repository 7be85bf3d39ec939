/*
 * Carries out roster edits for the rows a user has selected. Each batch edit reads the selection
 * from one view, passes the row numbers to the editor and then selects the rows the editor reports
 * back; undo and redo skip the first step. The editor's result names the side to show, so it alone
 * decides which view changes.
 */
#include "ui/SelectionEdits.h"

namespace gh {

SelectionEdits::SelectionEdits(RosterEditor& editor, IListView& availableView,
                               IListView& installedView)
    : editor_(editor), availableView_(availableView), installedView_(installedView) {}

BatchEdit SelectionEdits::Install(const BatchProgress& progress) {
    return Shown(editor_.Install(Selected(Side::Available), progress));
}

BatchEdit SelectionEdits::Uninstall(const BatchProgress& progress) {
    return Shown(editor_.Uninstall(Selected(Side::Installed), progress));
}

BatchEdit SelectionEdits::MoveUp(const RosterEditor::ShownRows& shown) {
    return Shown(editor_.MoveUp(Selected(Side::Installed), shown));
}

BatchEdit SelectionEdits::MoveDown(const RosterEditor::ShownRows& shown) {
    return Shown(editor_.MoveDown(Selected(Side::Installed), shown));
}

void SelectionEdits::Undo() {
    Show(editor_.Undo());
}

void SelectionEdits::Redo() {
    Show(editor_.Redo());
}

std::vector<std::size_t> SelectionEdits::Selected(Side side) const {
    const IListView& view = side == Side::Installed ? installedView_ : availableView_;
    std::vector<std::size_t> rows;
    for (const int row : view.SelectedRows()) {
        // A negative row would become a huge index in the unsigned cast.
        if (row >= 0) {
            rows.push_back(static_cast<std::size_t>(row));
        }
    }
    return rows;
}

// Returns its own argument, so a caller must copy it within the same statement, as the edits do by
// returning a BatchEdit by value.
const BatchEdit& SelectionEdits::Shown(const BatchEdit& batch) {
    Show(batch.show);
    return batch;
}

void SelectionEdits::Show(const RowsToShow& rows) {
    // With no rows to show the user's selection stays, and back() below needs at least one.
    if (rows.rows.empty()) {
        return;
    }
    IListView& view = rows.side == Side::Installed ? installedView_ : availableView_;
    std::vector<int> selected;
    selected.reserve(rows.rows.size());
    for (const std::size_t row : rows.rows) {
        selected.push_back(static_cast<int>(row));
    }
    view.SelectRows(selected, selected.back());
    view.ShowSelection();
}

}  // namespace gh
