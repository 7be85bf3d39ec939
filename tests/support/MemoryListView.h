#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "roster/ListView.h"

namespace gh::testing {

// A list view without a screen: the rows, the selection and the focus as a list box keeps them
// (deleting or inserting a row moves the selection and the focus along; a deleted row leaves the
// selection). Counts the calls that change its rows, one for each call however many rows it
// names.
class MemoryListView : public IListView {
  public:
    void AppendRow(const std::string& text) override {
        ++changes_;
        Append(text);
    }
    void InsertRow(int index, const std::string& text) override {
        ++changes_;
        Insert(index, text);
    }
    void DeleteRow(int index) override {
        ++changes_;
        Delete(index);
    }
    void AppendRows(const std::vector<std::string>& texts) override {
        ++changes_;
        for (const std::string& text : texts) {
            Append(text);
        }
    }
    void DeleteRows(int first, int count) override {
        ++changes_;
        for (int row = first + count - 1; row >= first; --row) {
            Delete(row);
        }
    }
    void InsertRowsAt(const std::vector<int>& rows,
                      const std::vector<std::string>& texts) override {
        ++changes_;
        CheckAscending(rows);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Insert(rows[i], texts.at(i));
        }
    }
    void DeleteRowsAt(const std::vector<int>& rows) override {
        ++changes_;
        CheckAscending(rows);
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            Delete(*row);
        }
    }
    // As a list model's changed rows: the selection and the focus stay where they were.
    void ReplaceRows(int first, const std::vector<std::string>& texts) override {
        ++changes_;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int row = first + static_cast<int>(i);
            CheckRow(row, rows_.size());
            rows_[static_cast<std::size_t>(row)] = texts[i];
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
    // How many calls changed the rows so far.
    int ChangeCount() const { return changes_; }

  private:
    void Append(const std::string& text) {
        rows_.push_back(text);
        selected_.push_back(false);
    }
    void Insert(int index, const std::string& text) {
        CheckRow(index, rows_.size() + 1);
        rows_.insert(rows_.begin() + index, text);
        selected_.insert(selected_.begin() + index, false);
        if (focus_ >= index) {
            ++focus_;
        }
    }
    void Delete(int index) {
        CheckRow(index, rows_.size());
        rows_.erase(rows_.begin() + index);
        selected_.erase(selected_.begin() + index);
        if (focus_ == index) {
            focus_ = -1;
        } else if (focus_ > index) {
            --focus_;
        }
    }
    static void CheckAscending(const std::vector<int>& rows) {
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (rows[i] <= rows[i - 1]) {
                throw std::invalid_argument("list view rows out of order");
            }
        }
    }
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
    int changes_ = 0;
};

}  // namespace gh::testing
