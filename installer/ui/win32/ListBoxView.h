#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "roster/ListView.h"

namespace gh::win32 {

// One side's list box (extended selection) as the roster's view of a list; rows show the car
// names decoded from the game's code page. The dialog pauses the lists' drawing around each call
// into its behaviour, so many rows at once draw once. Selecting rows from here sends no
// notification, as with every list box.
class ListBoxView : public IListView {
  public:
    // `showSelection` shows the selected entry's summary and picture.
    ListBoxView(HWND list, std::function<void()> showSelection);

    void AppendRow(const std::string& text) override;
    void InsertRow(int index, const std::string& text) override;
    void DeleteRow(int index) override;
    int SelectedRow() const override;
    std::vector<int> SelectedRows() const override;
    void SelectRow(int index) override;
    void SelectRows(const std::vector<int>& rows, int focus) override;
    int FocusedRow() const override;
    void FocusRow(int index) override;
    void ShowSelection() override;

  private:
    bool IsSelected(int index) const;

    HWND list_;
    std::function<void()> showSelection_;
};

}  // namespace gh::win32
