#pragma once

#include <windows.h>

#include <string>

namespace gh::win32 {

// The find box (an edit, id res::kFindBox) the dialog puts over a list's lower edge; made on its
// first opening and hidden, not destroyed, when closed.
class FindBox {
  public:
    explicit FindBox(HWND dialog) : dialog_(dialog) {}

    // Shows it empty at FindBoxPlace(listId), over the other controls, with the focus in it.
    void Open(int listId);
    // Hides it; the focus goes to list `listId`.
    void Close(int listId);
    // The text, UTF-8.
    std::string Text() const;
    // Whether its text is being changed by the program, not typed: such changes find nothing.
    bool Filling() const { return filling_; }

  private:
    void Clear();

    HWND dialog_;
    HWND edit_ = nullptr;
    bool filling_ = false;
};

}  // namespace gh::win32
