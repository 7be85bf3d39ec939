#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "roster/ListView.h"

namespace gh::testing {

// A list view without a screen: the rows, the selection and the focus as a list box keeps them
// (deleting or inserting a row moves the selection and the focus along; a deleted row leaves the
// selection).
class MemoryListView : public IListView {
  public:
    void AppendRow(const std::string& text) override {
        rows_.push_back(text);
        selected_.push_back(false);
    }
    void InsertRow(int index, const std::string& text) override {
        CheckRow(index, rows_.size() + 1);
        rows_.insert(rows_.begin() + index, text);
        selected_.insert(selected_.begin() + index, false);
        if (focus_ >= index) {
            ++focus_;
        }
    }
    void DeleteRow(int index) override {
        CheckRow(index, rows_.size());
        rows_.erase(rows_.begin() + index);
        selected_.erase(selected_.begin() + index);
        if (focus_ == index) {
            focus_ = -1;
        } else if (focus_ > index) {
            --focus_;
        }
    }
    int SelectedRow() const override {
        if (focus_ >= 0 && selected_[static_cast<std::size_t>(focus_)]) {
            return focus_;
        }
        const std::vector<int> rows = SelectedRows();
        return rows.empty() ? -1 : rows.front();
    }
    std::vector<int> SelectedRows() const override {
        std::vector<int> rows;
        for (std::size_t row = 0; row < selected_.size(); ++row) {
            if (selected_[row]) {
                rows.push_back(static_cast<int>(row));
            }
        }
        return rows;
    }
    void SelectRow(int index) override { SelectRows({index}, index); }
    void SelectRows(const std::vector<int>& rows, int focus) override {
        selected_.assign(rows_.size(), false);
        for (const int row : rows) {
            CheckRow(row, rows_.size());
            selected_[static_cast<std::size_t>(row)] = true;
        }
        if (focus >= 0) {
            FocusRow(focus);
        }
    }
    int FocusedRow() const override { return focus_; }
    void FocusRow(int index) override {
        CheckRow(index, rows_.size());
        focus_ = index;
    }
    void ShowSelection() override {
        shown_ = SelectedRow();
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
    std::vector<bool> selected_;
    int focus_ = -1;
    int shown_ = -1;
    int showCount_ = 0;
};

}  // namespace gh::testing
