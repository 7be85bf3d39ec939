#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "roster/ListView.h"

namespace gh::testing {

// A list view without a screen: the rows and the selection as a list box keeps them (deleting or
// inserting a row above the selection moves it along; deleting the selected row clears it).
class MemoryListView : public IListView {
  public:
    void AppendRow(const std::string& text) override { rows_.push_back(text); }
    void InsertRow(int index, const std::string& text) override {
        CheckRow(index, rows_.size() + 1);
        rows_.insert(rows_.begin() + index, text);
        if (selected_ >= index) {
            ++selected_;
        }
    }
    void DeleteRow(int index) override {
        CheckRow(index, rows_.size());
        rows_.erase(rows_.begin() + index);
        if (selected_ == index) {
            selected_ = -1;
        } else if (selected_ > index) {
            --selected_;
        }
    }
    int SelectedRow() const override { return selected_; }
    void SelectRow(int index) override {
        CheckRow(index, rows_.size());
        selected_ = index;
    }
    void ShowSelection() override {
        shown_ = selected_;
        ++showCount_;
    }

    const std::vector<std::string>& Rows() const { return rows_; }
    // The row shown by the latest ShowSelection(), -1 before any.
    int ShownRow() const { return shown_; }
    int ShowCount() const { return showCount_; }

  private:
    // `count` is how many rows the operation may name.
    static void CheckRow(int index, std::size_t count) {
        if (index < 0 || static_cast<std::size_t>(index) >= count) {
            throw std::out_of_range("list view row " + std::to_string(index));
        }
    }

    std::vector<std::string> rows_;
    int selected_ = -1;
    int shown_ = -1;
    int showCount_ = 0;
};

}  // namespace gh::testing
