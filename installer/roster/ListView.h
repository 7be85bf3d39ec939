#pragma once

#include <string>

namespace gh {

// The rows of a view that mirrors one of the roster's lists row for row. The roster keeps them
// in step with its lists as it edits them; it never asks them anything.
class IListRows {
  public:
    virtual ~IListRows() = default;
    virtual void AppendRow(const std::string& text) = 0;
    virtual void InsertRow(int index, const std::string& text) = 0;
    virtual void DeleteRow(int index) = 0;
};

// A list view the user selects in: the dialog's list boxes, and the tests' stand-in. The
// selection lives here, never in the roster.
class IListView : public IListRows {
  public:
    // -1 when no row is selected.
    virtual int SelectedRow() const = 0;
    virtual void SelectRow(int index) = 0;
    // Shows the selected entry's summary and picture.
    virtual void ShowSelection() = 0;
};

}  // namespace gh
