#include "ui/win32/ListBoxView.h"

#include "fileio/CodePage.h"

namespace gh::win32 {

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

bool ListBoxView::IsSelected(int index) const {
    return SendMessageW(list_, LB_GETSEL, static_cast<WPARAM>(index), 0) > 0;
}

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
    const LRESULT got = SendMessageW(list_, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                     reinterpret_cast<LPARAM>(rows.data()));
    rows.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return rows;
}

void ListBoxView::SelectRow(int index) {
    SelectRows({index}, index);
}

void ListBoxView::SelectRows(const std::vector<int>& rows, int focus) {
    SendMessageW(list_, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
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
    return row == LB_ERR || row >= count ? -1 : static_cast<int>(row);
}

void ListBoxView::FocusRow(int index) {
    SendMessageW(list_, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
}

void ListBoxView::ShowSelection() {
    showSelection_();
}

}  // namespace gh::win32
