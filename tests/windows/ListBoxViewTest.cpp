// The list box view against the stand-in view: the same edits leave the same rows and selection,
// whether it goes row by row (a few rows) or empties and refills the box (many). Row by row the
// caret is where the list box puts it; a refill puts it where the stand-in does.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fileio/CodePage.h"
#include "support/MemoryListView.h"
#include "ui/win32/ListBoxView.h"

namespace gh {
namespace {

using Rows = std::vector<int>;
using Strings = std::vector<std::string>;

class ListBox {
  public:
    ListBox()
        : window_(CreateWindowExW(0, L"LISTBOX", L"", WS_POPUP | WS_VSCROLL | LBS_EXTENDEDSEL, 0, 0,
                                  200, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)),
          view_(window_, [] {}) {}
    ~ListBox() { DestroyWindow(window_); }
    ListBox(const ListBox&) = delete;
    ListBox& operator=(const ListBox&) = delete;

    win32::ListBoxView& View() { return view_; }
    bool Created() const { return window_ != nullptr; }
    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> texts;
        const auto count = SendMessageW(window_, LB_GETCOUNT, 0, 0);
        for (LRESULT row = 0; row < count; ++row) {
            std::wstring text(
                static_cast<std::size_t>(SendMessageW(window_, LB_GETTEXTLEN, row, 0)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                SendMessageW(window_, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
            texts.push_back(text);
        }
        return texts;
    }

  private:
    HWND window_;
    win32::ListBoxView view_;
};

Strings Cars(int count, const std::string& prefix) {
    Strings cars;
    for (int i = 0; i < count; ++i) {
        // One of the code page's upper half among them, as the game's names have.
        cars.push_back(prefix + (i % 7 == 0 ? "\xE9" : "") + std::to_string(i));
    }
    return cars;
}

Rows Every(int step, int from, int below) {
    Rows rows;
    for (int row = from; row < below; row += step) {
        rows.push_back(row);
    }
    return rows;
}

TEST(ListBoxView, EditsOfManyRowsLeaveWhatTheStandInDoes) {
    // Lists this short go row by row.
    constexpr int kFew = 20;
    struct Case {
        const char* name;
        int rows;
        std::function<void(IListRows&)> edit;
    };
    for (const Case& c : std::vector<Case>{
             {"a few rows out", kFew,
              [](IListRows& v) {
                  v.DeleteRowsAt({0, 3, 4, 19});
              }},
             {"many rows out", 300, [](IListRows& v) { v.DeleteRowsAt(Every(3, 1, 300)); }},
             {"a few rows in", kFew,
              [](IListRows& v) {
                  v.InsertRowsAt({0, 5, 6, 23}, Cars(4, "New "));
              }},
             {"many rows in", 300,
              [](IListRows& v) { v.InsertRowsAt(Every(2, 0, 400), Cars(200, "New ")); }},
             {"a few rows rewritten", kFew,
              [](IListRows& v) { v.ReplaceRows(8, Cars(6, "Moved ")); }},
             {"many rows rewritten", 300,
              [](IListRows& v) { v.ReplaceRows(10, Cars(250, "Moved ")); }},
             {"a range out", 300, [](IListRows& v) { v.DeleteRows(50, 200); }},
             {"all out", 300, [](IListRows& v) { v.DeleteRows(0, 300); }},
             {"many appended", kFew, [](IListRows& v) { v.AppendRows(Cars(500, "More ")); }},
         }) {
        SCOPED_TRACE(c.name);
        ListBox box;
        ASSERT_TRUE(box.Created());
        testing::MemoryListView standIn;
        for (IListView* view :
             {static_cast<IListView*>(&box.View()), static_cast<IListView*>(&standIn)}) {
            view->AppendRows(Cars(c.rows, "Car "));
            view->SelectRows(Every(5, 0, c.rows), c.rows / 2);
            view->FocusRow(c.rows / 2 + 1);
            c.edit(*view);
        }
        std::vector<std::wstring> expected;
        for (const std::string& row : standIn.Rows()) {
            expected.push_back(Windows1252ToWide(row));
        }
        EXPECT_EQ(box.Texts(), expected);
        EXPECT_EQ(box.View().SelectedRows(), standIn.SelectedRows());
        // The stand-in loses the caret with its row; a list box always has one somewhere.
        if (c.rows > kFew && standIn.FocusedRow() >= 0) {
            EXPECT_EQ(box.View().FocusedRow(), standIn.FocusedRow());
        }
    }
}

}  // namespace
}  // namespace gh
