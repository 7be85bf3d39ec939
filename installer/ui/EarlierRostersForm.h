#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/RosterEditor.h"
#include "ui/DialogControls.h"
#include "ui/FormWindow.h"

namespace gh {

// A row of the kept rosters' list (UTF-8): when it was replaced, in local time, its opponents and
// how it differs from the installed list, e.g. "2026-12-01 12:00:05 — 3 opponents — 1 added".
std::string EarlierRosterRow(const KeptRosterSummary& kept);

// The "Earlier rosters" window (template 103) without its widgets: its rows, newest first, and
// what its controls do. "Put in place", Enter and a double-click choose the selected row;
// "Cancel", Escape and the close box leave with none chosen.
class EarlierRostersForm {
  public:
    explicit EarlierRostersForm(std::vector<std::string> rows) : rows_(std::move(rows)) {}

    const std::vector<std::string>& Rows() const { return rows_; }
    // The row selected when the window opens: the newest.
    int FirstSelection() const { return rows_.empty() ? -1 : 0; }
    // Whether "Put in place" can act with row `selectedRow` (-1: none) selected.
    bool CanChoose(int selectedRow) const;
    // A control's notification while `selectedRow` is selected; true when the window closes.
    bool OnCommand(int controlId, Notification notification, int selectedRow);
    // The row chosen once the window closed; none when it was cancelled.
    std::optional<std::size_t> Chosen() const { return chosen_; }

    // What "Keep as…" (res::kKeepAsButton) does with a row; the window stays open.
    using KeepAs = std::function<void(std::size_t row, IFormWindow& window)>;
    void KeepAsWith(KeepAs keepAs) { keepAs_ = std::move(keepAs); }
    // "Keep as…" clicked while `selectedRow` is selected; boxes go to `window`.
    void OnKeepAs(int selectedRow, IFormWindow& window);

  private:
    std::vector<std::string> rows_;
    std::optional<std::size_t> chosen_;
    KeepAs keepAs_;
};

}  // namespace gh
