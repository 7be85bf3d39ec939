#include "ListBoxView.h"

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

int ListBoxView::SelectedRow() const {
    const LRESULT row = SendMessageW(list_, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

void ListBoxView::SelectRow(int index) {
    SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ListBoxView::ShowSelection() {
    showSelection_();
}

}  // namespace gh::win32
