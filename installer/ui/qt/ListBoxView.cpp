/*
 * Keeps a list of names in a Qt model and offers it as a list box whose rows, selection and focus
 * the program can change without being told of its own changes. Changes that touch few runs of
 * rows go through the model's insert and remove calls, so Qt moves the selection along. Changes of
 * many scattered runs build the new rows aside and reset the model once, after which Rebuild()
 * restores selection, current row and scroll position by a map from old to new rows. Row lists
 * passed in must be ascending, as the run handling and the merging depend on it.
 */
#include "ui/qt/ListBoxView.h"

#include <algorithm>

#include <QItemSelection>
#include <QItemSelectionModel>

#include "ui/qt/GameText.h"

namespace gh::qt {
namespace {

// Where the run of neighbouring rows that starts at `first` ends (its last).
std::size_t RunEnd(const std::vector<int>& rows, std::size_t first) {
    // For rows {3, 4, 5, 9}, starting at 0 gives 2 and starting at 3 gives 3.
    std::size_t last = first;
    while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) {
        ++last;
    }
    return last;
}

// Up to this many runs of rows a change goes run by run; past it the model is reset once, as each
// run makes the view and the selection's ranges move along, which for thousands of scattered rows
// took seconds.
constexpr std::size_t kRunByRun = 32;

std::size_t RunCount(const std::vector<int>& rows) {
    std::size_t runs = 0;
    // {3, 4, 5, 9} counts as two runs: 3 to 5, and 9.
    for (std::size_t first = 0; first < rows.size(); first = RunEnd(rows, first) + 1) {
        ++runs;
    }
    return runs;
}

}  // namespace

// A flat list: only the invisible root has rows, a row has none of its own.
int CarRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CarRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    // Decoded when asked for: the view asks only for the rows it draws.
    return FromGameText(rows_[static_cast<std::size_t>(index.row())]);
}

void CarRowsModel::Append(const std::vector<std::string>& texts) {
    if (texts.empty()) {
        return;
    }
    const int first = rowCount();
    // Qt must hear the final range before the rows change. It takes the last row inclusively, so
    // an empty list has to leave earlier.
    beginInsertRows({}, first, first + static_cast<int>(texts.size()) - 1);
    rows_.reserve(rows_.size() + texts.size());
    for (const std::string& text : texts) {
        rows_.push_back(text);
    }
    endInsertRows();
}

// `rows` are the places the new rows have once all are in. Rows {1, 2, 5} put into a b c d give
// first a X Y b c d, then a X Y b c Z d.
void CarRowsModel::InsertAt(const std::vector<int>& rows, const std::vector<std::string>& texts) {
    // Each run in turn from the top: the rows above it are already where they end up.
    for (std::size_t first = 0; first < rows.size();) {
        const std::size_t last = RunEnd(rows, first);
        beginInsertRows({}, rows[first], rows[last]);
        std::vector<std::string> run;
        run.reserve(last - first + 1);
        for (std::size_t i = first; i <= last; ++i) {
            run.push_back(texts[i]);
        }
        rows_.insert(rows_.begin() + rows[first], std::make_move_iterator(run.begin()),
                     std::make_move_iterator(run.end()));
        endInsertRows();
        first = last + 1;
    }
}

void CarRowsModel::DeleteAt(const std::vector<int>& rows) {
    // From the last run, so that the rows of the others stay.
    for (std::size_t end = rows.size(); end > 0;) {
        // `end` is one past the run's last entry. For {1, 2, 5}, row 5 goes first, then two rows
        // from row 1.
        std::size_t first = end - 1;
        while (first > 0 && rows[first - 1] + 1 == rows[first]) {
            --first;
        }
        DeleteRange(rows[first], static_cast<int>(end - first));
        end = first;
    }
}

void CarRowsModel::DeleteRange(int first, int count) {
    if (count <= 0) {
        return;
    }
    beginRemoveRows({}, first, first + count - 1);
    rows_.erase(rows_.begin() + first, rows_.begin() + first + count);
    endRemoveRows();
}

// The rows from `first` on must exist already. Their number stays the same, so dataChanged is
// enough and the selection is not touched.
void CarRowsModel::Replace(int first, const std::vector<std::string>& texts) {
    if (texts.empty()) {
        return;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        rows_[static_cast<std::size_t>(first) + i] = texts[i];
    }
    emit dataChanged(index(first), index(first + static_cast<int>(texts.size()) - 1));
}

void CarRowsModel::Reset(std::vector<std::string> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

ListBoxView::ListBoxView(QListView& list, std::function<void()> showSelection)
    : list_(list), model_(new CarRowsModel(&list)), showSelection_(std::move(showSelection)) {
    // Setting the model gives the view a new selection model, so this has to come before the
    // connection below.
    list_.setModel(model_);
    list_.setUniformItemSizes(true);
    QObject::connect(list_.selectionModel(), &QItemSelectionModel::selectionChanged, &list_,
                     [this] {
                         // The lambda holds `this`, so this object must stay alive and in place as
                         // long as the list can change its selection.
                         if (quiet_ == 0 && selectionChanged_) {
                             selectionChanged_();
                         }
                     });
}

void ListBoxView::OnUserSelection(std::function<void()> selectionChanged) {
    selectionChanged_ = std::move(selectionChanged);
}

void ListBoxView::AppendRow(const std::string& text) {
    AppendRows({text});
}

void ListBoxView::InsertRow(int index, const std::string& text) {
    InsertRowsAt({index}, {text});
}

void ListBoxView::DeleteRow(int index) {
    DeleteRows(index, 1);
}

void ListBoxView::AppendRows(const std::vector<std::string>& texts) {
    const Quiet quiet(*this);
    model_->Append(texts);
}

void ListBoxView::DeleteRows(int first, int count) {
    // With extended selection Qt leaves the other rows' selection as it is and selects no
    // neighbour, as a list box does.
    const Quiet quiet(*this);
    model_->DeleteRange(first, count);
}

void ListBoxView::InsertRowsAt(const std::vector<int>& rows,
                               const std::vector<std::string>& texts) {
    const Quiet quiet(*this);
    if (RunCount(rows) <= kRunByRun) {
        model_->InsertAt(rows, texts);
        return;
    }
    // Moving the names out leaves the vector at its old size, so the view still finds its rows
    // when Rebuild() reads the selection and the top row before the reset.
    std::vector<std::string>& old = model_->RowsToMoveOut();
    std::vector<std::string> merged;
    merged.reserve(old.size() + rows.size());
    std::vector<int> newRowOf(old.size());
    std::size_t next = 0;
    std::size_t kept = 0;
    while (next < rows.size() || kept < old.size()) {
        // A new row goes in once the result has grown to its index, or when no old rows are left.
        // Old rows a b with new ones at {1, 3} give a X b Y, and newRowOf becomes {0, 2}.
        if (next < rows.size() &&
            (kept == old.size() || static_cast<std::size_t>(rows[next]) <= merged.size())) {
            merged.push_back(texts[next++]);
        } else {
            newRowOf[kept] = static_cast<int>(merged.size());
            merged.push_back(std::move(old[kept++]));
        }
    }
    Rebuild(std::move(merged), newRowOf);
}

void ListBoxView::DeleteRowsAt(const std::vector<int>& rows) {
    const Quiet quiet(*this);
    if (RunCount(rows) <= kRunByRun) {
        model_->DeleteAt(rows);
        return;
    }
    std::vector<std::string>& old = model_->RowsToMoveOut();
    std::vector<std::string> kept;
    kept.reserve(old.size());
    // Rows that go keep the -1. Deleting {1, 3} of five rows gives {0, -1, 1, -1, 2}.
    std::vector<int> newRowOf(old.size(), -1);
    std::size_t next = 0;
    for (std::size_t row = 0; row < old.size(); ++row) {
        // One pass over both lists; a row out of order would never be matched and would stop the
        // ones after it.
        if (next < rows.size() && rows[next] == static_cast<int>(row)) {
            ++next;
            continue;
        }
        newRowOf[row] = static_cast<int>(kept.size());
        kept.push_back(std::move(old[row]));
    }
    Rebuild(std::move(kept), newRowOf);
}

QItemSelection ListBoxView::RangesOf(const std::vector<int>& rows) const {
    // Runs of neighbouring rows as one range each: selecting 20,000 rows one by one takes long.
    QItemSelection selection;
    for (std::size_t first = 0; first < rows.size();) {
        const std::size_t last = RunEnd(rows, first);
        selection.select(Index(rows[first]), Index(rows[last]));
        first = last + 1;
    }
    return selection;
}

void ListBoxView::Rebuild(std::vector<std::string> rows, const std::vector<int>& newRowOf) {
    // Where a row that went would have been: the next row that stays, else the last one.
    const int count = static_cast<int>(rows.size());
    // With newRowOf {0, -1, 1, -1, 2}, old row 3 went and passes on to old row 4, now row 2. If
    // nothing after it stays, the last row is taken.
    const auto mapped = [&](int row) {
        for (; row >= 0 && static_cast<std::size_t>(row) < newRowOf.size(); ++row) {
            if (newRowOf[static_cast<std::size_t>(row)] >= 0) {
                return newRowOf[static_cast<std::size_t>(row)];
            }
        }
        return count - 1;
    };
    // Selection, current row and top row are read here because the reset below drops them.
    // Selected rows that went are left out rather than passed on to a neighbour.
    std::vector<int> selected;
    for (const int row : SelectedRows()) {
        if (newRowOf[static_cast<std::size_t>(row)] >= 0) {
            selected.push_back(newRowOf[static_cast<std::size_t>(row)]);
        }
    }
    const int current = FocusedRow();
    const int top = list_.indexAt(QPoint(0, 0)).row();
    model_->Reset(std::move(rows));
    // An empty list has no row to select or scroll to, and `mapped` would give -1.
    if (count == 0) {
        return;
    }
    const QItemSelection selection = RangesOf(selected);
    if (current >= 0) {
        // NoUpdate moves the current row alone; the selection is set whole in the next step.
        list_.selectionModel()->setCurrentIndex(Index(mapped(current)),
                                                QItemSelectionModel::NoUpdate);
    }
    list_.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (top >= 0) {
        list_.scrollTo(Index(mapped(top)), QAbstractItemView::PositionAtTop);
    }
}

void ListBoxView::ReplaceRows(int first, const std::vector<std::string>& texts) {
    const Quiet quiet(*this);
    model_->Replace(first, texts);
}

int ListBoxView::SelectedRow() const {
    const int focus = FocusedRow();
    // The focused row wins when it is selected, else the topmost selected row is taken. With rows
    // 2 and 5 selected, focus on 5 gives 5 and focus on 7 gives 2.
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
    // Qt keeps the ranges in the order they were selected, not by row, while the callers rely on
    // ascending rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ListBoxView::SelectRow(int index) {
    SelectRows({index}, index);
}

void ListBoxView::SelectRows(const std::vector<int>& rows, int focus) {
    const Quiet quiet(*this);
    const QItemSelection selection = RangesOf(rows);
    // A negative focus leaves the current row and the scroll position as they are. An empty `rows`
    // clears the selection.
    if (focus >= 0) {
        list_.selectionModel()->setCurrentIndex(Index(focus), QItemSelectionModel::NoUpdate);
    }
    list_.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (focus >= 0) {
        list_.scrollTo(Index(focus));
    }
}

int ListBoxView::FocusedRow() const {
    // Without a current row the index is invalid and its row is -1.
    return list_.currentIndex().row();
}

void ListBoxView::FocusRow(int index) {
    const Quiet quiet(*this);
    // Only the current row moves; what is selected stays selected.
    list_.selectionModel()->setCurrentIndex(Index(index), QItemSelectionModel::NoUpdate);
    list_.scrollTo(Index(index));
}

void ListBoxView::ShowSelection() {
    showSelection_();
}

}  // namespace gh::qt
