#pragma once

#include <optional>
#include <string>

#include "roster/ListView.h"
#include "session/RosterEditor.h"

namespace gh {

// The edits as a dialog's buttons make them: on the row selected in a list view, then selecting
// and showing the row the edit names, as a click on it would.
class SelectionEdits {
  public:
    // The views are the ones that mirror the editor's lists.
    SelectionEdits(RosterEditor& editor, IListView& availableView, IListView& installedView);

    void Install();
    // The car package written first, "" when none.
    std::string Uninstall();
    void MoveUp();
    void MoveDown();
    void Undo();
    void Redo();

  private:
    // The view's selected row when it names an entry of the list.
    std::optional<std::size_t> Selected(Side side) const;
    void Show(const std::optional<RowToShow>& row);

    RosterEditor& editor_;
    IListView& availableView_;
    IListView& installedView_;
};

}  // namespace gh
