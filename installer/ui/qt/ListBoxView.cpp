#include "ui/qt/ListBoxView.h"

#include <algorithm>

#include <QItemSelection>
#include <QItemSelectionModel>
#include <QSignalBlocker>

#include "ui/qt/GameText.h"

namespace gh::qt {

ListBoxView::ListBoxView(QListWidget& list, std::function<void()> showSelection)
    : list_(list), showSelection_(std::move(showSelection)) {}

void ListBoxView::AppendRow(const std::string& text) {
    list_.addItem(FromGameText(text));
}

void ListBoxView::InsertRow(int index, const std::string& text) {
    list_.insertItem(index, FromGameText(text));
}

void ListBoxView::DeleteRow(int index) {
    // With extended selection Qt leaves the other rows' selection as it is and selects no
    // neighbour, as a list box does.
    const QSignalBlocker quiet(list_);
    delete list_.takeItem(index);
}

void ListBoxView::AppendRows(const std::vector<std::string>& texts) {
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) {
        rows.append(FromGameText(text));
    }
    list_.addItems(rows);
}

void ListBoxView::DeleteRows(int first, int count) {
    const QSignalBlocker quiet(list_);
    list_.model()->removeRows(first, count);
}

int ListBoxView::SelectedRow() const {
    const int focus = list_.currentRow();
    if (focus >= 0 && list_.selectionModel()->isRowSelected(focus, QModelIndex())) {
        return focus;
    }
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> ListBoxView::SelectedRows() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : list_.selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ListBoxView::SelectRow(int index) {
    const QSignalBlocker quiet(list_);
    list_.setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    list_.scrollToItem(list_.item(index));
}

void ListBoxView::SelectRows(const std::vector<int>& rows, int focus) {
    const QSignalBlocker quiet(list_);
    // Runs of neighbouring rows as one range each: selecting 20,000 rows one by one takes long.
    QItemSelection selection;
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) {
            ++last;
        }
        selection.select(list_.model()->index(rows[first], 0), list_.model()->index(rows[last], 0));
        first = last + 1;
    }
    if (focus >= 0) {
        list_.selectionModel()->setCurrentIndex(list_.model()->index(focus, 0),
                                                QItemSelectionModel::NoUpdate);
    }
    list_.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (focus >= 0) {
        list_.scrollToItem(list_.item(focus));
    }
}

int ListBoxView::FocusedRow() const {
    return list_.currentRow();
}

void ListBoxView::FocusRow(int index) {
    const QSignalBlocker quiet(list_);
    list_.selectionModel()->setCurrentIndex(list_.model()->index(index, 0),
                                            QItemSelectionModel::NoUpdate);
    list_.scrollToItem(list_.item(index));
}

void ListBoxView::ShowSelection() {
    showSelection_();
}

}  // namespace gh::qt
