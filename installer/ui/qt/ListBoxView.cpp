#include "ListBoxView.h"

#include <QItemSelectionModel>
#include <QSignalBlocker>

#include "GameText.h"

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
    const QSignalBlocker quiet(list_);
    const bool wasSelected = SelectedRow() == index;
    delete list_.takeItem(index);
    // Qt hands the selection on to a neighbour; a list box leaves no row selected.
    if (wasSelected) {
        list_.clearSelection();
    }
}

int ListBoxView::SelectedRow() const {
    const QModelIndexList rows = list_.selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ListBoxView::SelectRow(int index) {
    const QSignalBlocker quiet(list_);
    list_.setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    list_.scrollToItem(list_.item(index));
}

void ListBoxView::ShowSelection() {
    showSelection_();
}

}  // namespace gh::qt
