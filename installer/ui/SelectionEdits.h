#pragma once

#include <vector>

#include "roster/ListView.h"
#include "session/RosterEditor.h"

namespace gh {

// The edits as a dialog's buttons make them: on the rows selected in a list view, then selecting
// the rows the edit made or moved and showing the last of them, as a click on it would.
class SelectionEdits {
  public:
    // The views are the ones that mirror the editor's lists.
    SelectionEdits(RosterEditor& editor, IListView& availableView, IListView& installedView);

    BatchEdit Install(const BatchProgress& progress = {});
    BatchEdit Uninstall(const BatchProgress& progress = {});
    // Among the rows `shown` holds, as the installed list's filter shows them (see RosterEditor).
    BatchEdit MoveUp(const RosterEditor::ShownRows& shown = {});
    BatchEdit MoveDown(const RosterEditor::ShownRows& shown = {});
    void Undo();
    void Redo();

    // The rows selected in the view of `side`, ascending.
    std::vector<std::size_t> Selected(Side side) const;

  private:
    const BatchEdit& Shown(const BatchEdit& batch);
    void Show(const RowsToShow& rows);

    RosterEditor& editor_;
    IListView& availableView_;
    IListView& installedView_;
};

}  // namespace gh
