#pragma once

#include <windows.h>

#include <string>

namespace gh::win32 {

// The filter box of each list (edits res::kAvailableFilterBox, res::kInstalledFilterBox), made
// hidden with the dialog and shown above its list, which grows shorter, while its filter is on.
class FilterBoxes {
  public:
    explicit FilterBoxes(HWND dialog);

    // See IDialogHost::ShowFilterBox.
    void Show(int listId, bool shown);
    // Puts each list where its filter box leaves room for it, after a layout of the dialog.
    void LayOut();
    // The list whose box control `id` is; 0 for none.
    static int ListOf(int id);
    // The text of list `listId`'s box, UTF-8.
    std::string Text(int listId) const;
    // Whether a box's text is being changed by the program, not typed.
    bool Filling() const { return filling_; }

  private:
    HWND BoxOf(int listId) const;
    void Place(HWND control, int x, int y, int cx, int cy) const;

    HWND dialog_;
    bool filling_ = false;
};

}  // namespace gh::win32
