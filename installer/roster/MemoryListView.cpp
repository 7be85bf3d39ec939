/*
 * Keeps rows and one selected index in memory, shifting the index on inserts and deletes so that
 * it stays with its row.
 */
#include "roster/MemoryListView.h"

#include <stdexcept>

namespace gh {
namespace {
// `count` is how many rows the operation may name.
void CheckRow(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw std::out_of_range("list view row " + std::to_string(index));
    }
}
}  // namespace

void MemoryListView::AppendRow(const std::string& text) {
    rows_.push_back(text);
}

void MemoryListView::InsertRow(int index, const std::string& text) {
    // An index equal to the row count passes and appends.
    CheckRow(index, rows_.size() + 1);
    rows_.insert(rows_.begin() + index, text);
    // Inserting at 2 with 2 selected gives 3; -1 stays, as the index is never negative here.
    if (selected_ >= index) {
        ++selected_;
    }
}

void MemoryListView::DeleteRow(int index) {
    CheckRow(index, rows_.size());
    rows_.erase(rows_.begin() + index);
    if (selected_ == index) {
        selected_ = -1;
    } else if (selected_ > index) {
        --selected_;
    }
}

void MemoryListView::SelectRow(int index) {
    CheckRow(index, rows_.size());
    selected_ = index;
}

void MemoryListView::ShowSelection() {
    // With no selection this records -1, and the call still counts.
    shown_ = selected_;
    ++showCount_;
}

}  // namespace gh
