#pragma once

#include <string>

namespace gh {

// What the roster needs of a list view that mirrors one of its lists row for row. The dialog's
// list boxes, the command line and the tests each supply one.
class IListView {
  public:
    virtual ~IListView() = default;
    virtual void AppendRow(const std::string& text) = 0;
    virtual void InsertRow(int index, const std::string& text) = 0;
    virtual void DeleteRow(int index) = 0;
    // -1 when no row is selected.
    virtual int SelectedRow() const = 0;
    virtual void SelectRow(int index) = 0;
    // Shows the selected entry's summary and picture.
    virtual void ShowSelection() = 0;
};

}  // namespace gh
