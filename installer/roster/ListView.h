#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace gh {

// The rows of a view that mirrors one of the roster's lists row for row. The roster keeps them
// in step with its lists as it edits them; it never asks them anything. When rows are told, the
// list already holds them as they are told.
class IListRows {
  public:
    virtual ~IListRows() = default;
    virtual void AppendRow(const std::string& text) = 0;
    virtual void InsertRow(int index, const std::string& text) = 0;
    virtual void DeleteRow(int index) = 0;
    // The same for many rows at once, as an edit of many rows makes them; a view may do them in
    // one go.
    virtual void AppendRows(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            AppendRow(text);
        }
    }
    virtual void DeleteRows(int first, int count) {
        for (int row = first + count - 1; row >= first; --row) {
            DeleteRow(row);
        }
    }
    // Rows come in at `rows` (ascending, each where it ends up) with `texts`, as InsertRow() of
    // each in turn would put them.
    virtual void InsertRowsAt(const std::vector<int>& rows, const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            InsertRow(rows[i], texts[i]);
        }
    }
    // Rows `rows` (ascending) go, as DeleteRow() of each from the last would take them.
    virtual void DeleteRowsAt(const std::vector<int>& rows) {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            DeleteRow(*row);
        }
    }
    // The rows from `first` on now hold `texts`, the same rows moved among themselves; the
    // selection is set again after it.
    virtual void ReplaceRows(int first, const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int row = first + static_cast<int>(i);
            DeleteRow(row);
            InsertRow(row, texts[i]);
        }
    }
};

// A list view the user selects in: the dialog's list boxes, and the tests' stand-in. The
// selection lives here, never in the roster.
// Several rows may be selected at once; one row has the focus (where the keyboard acts).
class IListView : public IListRows {
  public:
    // The selected row whose entry is shown: the focused row when it is selected, else the first
    // selected one; -1 when no row is selected.
    virtual int SelectedRow() const = 0;
    // Every selected row, ascending.
    virtual std::vector<int> SelectedRows() const = 0;
    // Selects only `index`, focused and scrolled into view.
    virtual void SelectRow(int index) = 0;
    // Selects exactly `rows` (ascending), the focus on `focus`, scrolled into view (-1: the focus
    // stays).
    virtual void SelectRows(const std::vector<int>& rows, int focus) = 0;
    // The focused row (-1 when none); moving the focus keeps the selection.
    virtual int FocusedRow() const = 0;
    virtual void FocusRow(int index) = 0;
    // Shows the selected entry's summary and picture.
    virtual void ShowSelection() = 0;
};

}  // namespace gh
