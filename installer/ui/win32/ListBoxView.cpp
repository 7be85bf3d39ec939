/*
 * Shows and edits the rows of an extended-selection list box through window messages, keeping no
 * copy of the rows. Small edits change single rows; large ones read the whole box with ReadRows,
 * build the new rows in memory and write them back with Refill. As a refill loses selection, caret
 * and scroll position, those are read first and restored after. Row lists passed in are expected
 * in ascending order.
 */
#include "ui/win32/ListBoxView.h"

#include <algorithm>

#include "fileio/CodePage.h"

namespace gh::win32 {
namespace {

// Up to this many rows an edit goes row by row; past it the box is emptied and filled again
// in one pass, as each row put in or taken out shifts all the rows below it.
constexpr std::size_t kRowByRow = 32;

std::vector<std::wstring> Decoded(const std::vector<std::string>& texts) {
    std::vector<std::wstring> rows;
    rows.reserve(texts.size());
    for (const std::string& text : texts) {
        rows.push_back(Windows1252ToWide(text));
    }
    return rows;
}

}  // namespace

ListBoxView::ListBoxView(HWND list, std::function<void()> showSelection)
    : list_(list), showSelection_(std::move(showSelection)) {}

void ListBoxView::AppendRow(const std::string& text) {
    const std::wstring row = Windows1252ToWide(text);
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
}

void ListBoxView::InsertRow(int index, const std::string& text) {
    const std::wstring row = Windows1252ToWide(text);
    SendMessageW(list_, LB_INSERTSTRING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(row.c_str()));
}

void ListBoxView::DeleteRow(int index) {
    SendMessageW(list_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
}

void ListBoxView::AppendRows(const std::vector<std::string>& texts) {
    AddAll(Decoded(texts));
}

// A range covering the whole box empties it in one message. Otherwise the range becomes a list of
// rows, first 3 and count 4 giving 3, 4, 5, 6, and a negative count gives none.
void ListBoxView::DeleteRows(int first, int count) {
    if (first == 0 && count >= Count()) {
        SendMessageW(list_, LB_RESETCONTENT, 0, 0);
        return;
    }
    std::vector<int> rows(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = first + static_cast<int>(i);
    }
    DeleteRowsAt(rows);
}

// `rows` holds the places the new rows have in the finished list, ascending, with a text for each:
// x and y at 1 and 3 in A, B, C give A, x, B, y, C. Both branches keep to this meaning.
void ListBoxView::InsertRowsAt(const std::vector<int>& rows,
                               const std::vector<std::string>& texts) {
    if (rows.size() <= kRowByRow) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            InsertRow(rows[i], texts[i]);
        }
        return;
    }
    const std::vector<Row> old = ReadRows();
    const int caret = FocusedRow();
    const int top = static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0));
    std::vector<Row> merged;
    merged.reserve(old.size() + rows.size());
    int newCaret = -1;
    int newTop = -1;
    std::size_t next = 0;
    std::size_t kept = 0;
    // As inserting each would: the old rows move down past the new ones, which come unselected.
    while (next < rows.size() || kept < old.size()) {
        // A new row is due once merged has grown to its index. When the old rows have run out, the
        // remaining new ones are appended whatever their index.
        if (next < rows.size() &&
            (kept == old.size() || static_cast<std::size_t>(rows[next]) <= merged.size())) {
            merged.push_back({Windows1252ToWide(texts[next]), false});
            ++next;
            continue;
        }
        // The size of merged before the push is the index this old row is about to get, so the
        // caret moves along with its row; the top row does the same below.
        if (static_cast<int>(kept) == caret) {
            newCaret = static_cast<int>(merged.size());
        }
        if (static_cast<int>(kept) == top) {
            newTop = static_cast<int>(merged.size());
        }
        merged.push_back(old[kept++]);
    }
    Refill(merged, newCaret, newTop);
}

// `rows` must be ascending and without duplicates: the merge below compares just the next entry
// with the current row.
void ListBoxView::DeleteRowsAt(const std::vector<int>& rows) {
    if (rows.size() <= kRowByRow) {
        // Going from the last row up keeps the smaller indexes still to be deleted valid.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            DeleteRow(*row);
        }
        return;
    }
    if (static_cast<int>(rows.size()) >= Count()) {
        SendMessageW(list_, LB_RESETCONTENT, 0, 0);
        return;
    }
    const std::vector<Row> old = ReadRows();
    const int caret = FocusedRow();
    const int top = static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0));
    std::vector<Row> kept;
    // The min keeps the unsigned subtraction from wrapping round.
    kept.reserve(old.size() - std::min(old.size(), rows.size()));
    int newCaret = -1;
    int newTop = -1;
    std::size_t next = 0;
    for (std::size_t row = 0; row < old.size(); ++row) {
        // A caret or top row that goes passes to the next row that stays.
        if (static_cast<int>(row) == caret) {
            // With rows 2 and 3 going and the caret on 3, kept holds two rows at that point, so
            // the caret becomes 2, which is where the old row 4 lands.
            newCaret = static_cast<int>(kept.size());
        }
        if (static_cast<int>(row) == top) {
            newTop = static_cast<int>(kept.size());
        }
        if (next < rows.size() && rows[next] == static_cast<int>(row)) {
            ++next;
            continue;
        }
        kept.push_back(old[row]);
    }
    // When no row after the caret or top row stays, its new index equals kept.size(), one past the
    // end, and is pulled back to the last row.
    const int last = static_cast<int>(kept.size()) - 1;
    Refill(kept, std::min(newCaret, last), std::min(newTop, last));
}

// The rows from `first` on must already exist, one for each text, as the refill path indexes them
// directly.
void ListBoxView::ReplaceRows(int first, const std::vector<std::string>& texts) {
    if (texts.size() <= kRowByRow) {
        // The same rows in another order: their selection and the caret stay where they are.
        const int caret = FocusedRow();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int row = first + static_cast<int>(i);
            // A list box cannot change a row's text in place, and a row inserted anew comes
            // unselected, so the selection is noted before the delete.
            const bool selected = IsSelected(row);
            DeleteRow(row);
            InsertRow(row, texts[i]);
            SendMessageW(list_, LB_SETSEL, selected ? TRUE : FALSE, row);
        }
        // Deleting and selecting rows can move the caret, so it is put back after the loop.
        if (caret >= 0) {
            FocusRow(caret);
        }
        return;
    }
    std::vector<Row> rows = ReadRows();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        rows[static_cast<std::size_t>(first) + i].text = Windows1252ToWide(texts[i]);
    }
    // The caret and top row are read as arguments, and so before Refill empties the box.
    Refill(rows, FocusedRow(), static_cast<int>(SendMessageW(list_, LB_GETTOPINDEX, 0, 0)));
}

int ListBoxView::Count() const {
    const LRESULT count = SendMessageW(list_, LB_GETCOUNT, 0, 0);
    return count == LB_ERR ? 0 : static_cast<int>(count);
}

std::wstring ListBoxView::Text(int index) const {
    const LRESULT length = SendMessageW(list_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // Covers an index out of range and an empty row alike; both give an empty string.
    if (length == LB_ERR || length <= 0) {
        return {};
    }
    // LB_GETTEXT also writes a terminating null that LB_GETTEXTLEN does not count, hence the extra
    // unit, which the resize removes.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(list_, LB_GETTEXT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(got == LB_ERR ? 0 : static_cast<std::size_t>(got));
    return text;
}

std::vector<ListBoxView::Row> ListBoxView::ReadRows() const {
    std::vector<Row> rows(static_cast<std::size_t>(Count()));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        rows[row].text = Text(static_cast<int>(row));
    }
    // Fetches the selection in one go instead of asking the box about every row.
    for (const int row : SelectedRows()) {
        if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
            rows[static_cast<std::size_t>(row)].selected = true;
        }
    }
    return rows;
}

void ListBoxView::Refill(const std::vector<Row>& rows, int caret, int top) {
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    std::vector<std::wstring> texts;
    texts.reserve(rows.size());
    std::vector<int> selected;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        texts.push_back(rows[row].text);
        if (rows[row].selected) {
            selected.push_back(static_cast<int>(row));
        }
    }
    AddAll(texts);
    // The -1 leaves the caret alone, since it is set separately below.
    SelectRows(selected, -1);
    if (caret >= 0) {
        FocusRow(caret);
    }
    if (top >= 0) {
        // Comes last because moving the caret can scroll the box and would undo the top row.
        SendMessageW(list_, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    }
}

void ListBoxView::AddAll(const std::vector<std::wstring>& texts) {
    if (texts.empty()) {
        return;
    }
    std::size_t bytes = 0;
    for (const std::wstring& text : texts) {
        // LB_INITSTORAGE wants bytes, the terminating nulls included: a name of four letters needs
        // (4 + 1) * 2 = 10. Reserving them first saves the box from growing its memory again and
        // again.
        bytes += (text.size() + 1) * sizeof(wchar_t);
    }
    SendMessageW(list_, LB_INITSTORAGE, static_cast<WPARAM>(texts.size()),
                 static_cast<LPARAM>(bytes));
    for (const std::wstring& text : texts) {
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

bool ListBoxView::IsSelected(int index) const {
    // LB_GETSEL gives LB_ERR, which is negative, for a bad index; the comparison counts that as
    // not selected.
    return SendMessageW(list_, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

// The caret's row wins if it is selected; otherwise the first selected row is taken, or -1 when
// there is none. The caret may well stand on an unselected row, as after a Ctrl+click that
// deselects it.
int ListBoxView::SelectedRow() const {
    const int focus = FocusedRow();
    if (focus >= 0 && IsSelected(focus)) {
        return focus;
    }
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}

std::vector<int> ListBoxView::SelectedRows() const {
    const LRESULT count = SendMessageW(list_, LB_GETSELCOUNT, 0, 0);
    if (count <= 0) {
        return {};
    }
    std::vector<int> rows(static_cast<std::size_t>(count));
    // The buffer is sized by the count asked for just before, then cut to the number of rows
    // really copied.
    const LRESULT got = SendMessageW(list_, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                     reinterpret_cast<LPARAM>(rows.data()));
    rows.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return rows;
}

void ListBoxView::SelectRow(int index) {
    SelectRows({index}, index);
}

void ListBoxView::SelectRows(const std::vector<int>& rows, int focus) {
    // An index of -1 applies to all rows, so the old selection is cleared before the new one is
    // set.
    SendMessageW(list_, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
        // Neighbouring rows are joined into runs to send fewer messages: 2, 3, 4, 7, 8 go out as 2
        // to 4 and 7 to 8. Unsorted rows would merely break into more runs.
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) {
            ++last;
        }
        SendMessageW(list_, LB_SELITEMRANGEEX, static_cast<WPARAM>(rows[first]),
                     static_cast<LPARAM>(rows[last]));
        first = last + 1;
    }
    if (focus >= 0) {
        FocusRow(focus);
    }
}

int ListBoxView::FocusedRow() const {
    const LRESULT row = SendMessageW(list_, LB_GETCARETINDEX, 0, 0);
    const LRESULT count = SendMessageW(list_, LB_GETCOUNT, 0, 0);
    // An empty box can report caret index 0; with a count of 0 the comparison turns that into -1.
    return row == LB_ERR || row >= count ? -1 : static_cast<int>(row);
}

void ListBoxView::FocusRow(int index) {
    // FALSE asks the box to scroll until the row is fully visible.
    SendMessageW(list_, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
}

// The callback given to the constructor must not be empty, as calling an empty std::function
// throws std::bad_function_call.
void ListBoxView::ShowSelection() {
    showSelection_();
}

}  // namespace gh::win32
