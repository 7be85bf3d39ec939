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
    void AppendRows(const std::vector<std::string>& texts) override;
    void DeleteRows(int first, int count) override;
    void InsertRowsAt(const std::vector<int>& rows, const std::vector<std::string>& texts) override;
    void DeleteRowsAt(const std::vector<int>& rows) override;
    void ReplaceRows(int first, const std::vector<std::string>& texts) override;
    int SelectedRow() const override;
    std::vector<int> SelectedRows() const override;
    void SelectRow(int index) override;
    void SelectRows(const std::vector<int>& rows, int focus) override;
    int FocusedRow() const override;
    void FocusRow(int index) override;
    void ShowSelection() override;

  private:
    // A row as the list box holds it.
    struct Row {
        std::wstring text;
        bool selected = false;
    };

    bool IsSelected(int index) const;
    int Count() const;
    std::wstring Text(int index) const;
    // Every row, read out of the box.
    std::vector<Row> ReadRows() const;
    // Empties the box and fills it with `rows` in one go, the caret and the top row at `caret`
    // and `top` (each -1 for none).
    void Refill(const std::vector<Row>& rows, int caret, int top);
    // Adds `texts` at the end, the storage for them reserved first.
    void AddAll(const std::vector<std::wstring>& texts);

    HWND list_;
    std::function<void()> showSelection_;
};

}  // namespace gh::win32
