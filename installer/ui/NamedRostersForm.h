#pragma once

#include <optional>
#include <string>
#include <vector>

#include "roster/NamedRosters.h"
#include "session/RosterEditor.h"
#include "ui/DialogControls.h"
#include "ui/DialogKeys.h"
#include "ui/FormWindow.h"

namespace gh {

// A row of the named rosters' list (UTF-8): the name, its opponents and what putting it in place
// would change, e.g. "Club night — 12 opponents — 3 added, 1 moved"; one that cannot be read
// with why.
std::string NamedRosterRow(const NamedRosterSummary& named);

// The "Named rosters" window (template 104) without its widgets: its rows, in name order, and
// what its controls and keys do. "Put in place", Enter and a double-click choose the selected
// row and close the window; "Close", Escape and the close box leave with none chosen. "Keep
// current as…" keeps the installed list as it stands under a new name; "Rename…" (F2) and
// "Delete" (the Delete key) act on the selected row at once, the window staying open.
class NamedRostersForm {
  public:
    // The named rosters of `editor`'s folder, compared with its installed list. Throws
    // FileError when they cannot be listed.
    explicit NamedRostersForm(const RosterEditor& editor);

    const std::vector<std::string>& Rows() const { return rows_; }
    // The row to select: the first when the window opens, after an action the row it acted on
    // (or, once deleted, the one now in its place); -1 for none.
    int Selection() const { return selection_; }
    // Whether control `controlId` can act with row `selectedRow` (-1: none) selected.
    bool CanAct(int controlId, int selectedRow) const;

    enum class Outcome {
        Ignored,      // not a notification or key of this window: left to the control
        Done,         // taken; the rows are as they were
        RowsChanged,  // taken; show Rows() again and select Selection()
        Closed,       // the window closes
    };
    // A control's notification while `selectedRow` is selected; boxes go to `window`.
    Outcome OnCommand(int controlId, Notification notification, int selectedRow,
                      IFormWindow& window);
    // A key pressed in the list.
    Outcome OnKey(KeyPress key, int selectedRow, IFormWindow& window);

    // The name (game text) of the named roster chosen once the window closed; none when it was
    // closed without one.
    const std::optional<std::string>& Chosen() const { return chosen_; }

  private:
    const NamedRosterSummary* RowAt(int row) const;
    void KeepCurrent(IFormWindow& window);
    void Rename(const NamedRosterSummary& named, IFormWindow& window);
    void Delete(const NamedRosterSummary& named, IFormWindow& window);
    // Lists them again, selecting `name` or else the row at `row`.
    void Reload(IFormWindow& window, const std::string& name, int row);
    void SetRows(std::vector<NamedRosterSummary> rosters);

    const RosterEditor& editor_;
    std::vector<NamedRosterSummary> rosters_;
    std::vector<std::string> rows_;
    int selection_ = -1;
    std::optional<std::string> chosen_;
};

}  // namespace gh
