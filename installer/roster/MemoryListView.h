#pragma once

#include <string>
#include <vector>

#include "roster/ListView.h"

namespace gh {

// A list view without a screen: the rows and the selection as a list box keeps them (deleting or
// inserting a row above the selection moves it along; deleting the selected row clears it).
// Serves the command line and the tests.
class MemoryListView : public IListView {
  public:
    void AppendRow(const std::string& text) override;
    void InsertRow(int index, const std::string& text) override;
    void DeleteRow(int index) override;
    int SelectedRow() const override { return selected_; }
    void SelectRow(int index) override;
    void ShowSelection() override;

    const std::vector<std::string>& Rows() const { return rows_; }
    // The row shown by the latest ShowSelection(), -1 before any.
    int ShownRow() const { return shown_; }
    int ShowCount() const { return showCount_; }

  private:
    std::vector<std::string> rows_;
    int selected_ = -1;
    int shown_ = -1;
    int showCount_ = 0;
};

}  // namespace gh
