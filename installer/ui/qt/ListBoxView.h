#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QListWidget>

#include "roster/ListView.h"

namespace gh::qt {

// One side's list box as the roster's view of a list. Rows show the car names decoded from the
// game's code page. Selecting a row from here is the program's doing and does not count as the
// user's selection change; the roster shows the entry itself when it wants it shown.
class ListBoxView : public IListView {
  public:
    // `showSelection` shows the selected entry's summary and picture.
    ListBoxView(QListWidget& list, std::function<void()> showSelection);

    void AppendRow(const std::string& text) override;
    void InsertRow(int index, const std::string& text) override;
    void DeleteRow(int index) override;
    void AppendRows(const std::vector<std::string>& texts) override;
    void DeleteRows(int first, int count) override;
    int SelectedRow() const override;
    std::vector<int> SelectedRows() const override;
    void SelectRow(int index) override;
    void SelectRows(const std::vector<int>& rows, int focus) override;
    int FocusedRow() const override;
    void FocusRow(int index) override;
    void ShowSelection() override;

  private:
    QListWidget& list_;
    std::function<void()> showSelection_;
};

}  // namespace gh::qt
