#pragma once

#include <windows.h>

#include <vector>

namespace gh::win32 {

// Stops some windows drawing while it lives, then draws them once. A list box given rows one at
// a time redraws its scroll bar for each: thousands of rows took many seconds.
class RedrawPause {
  public:
    explicit RedrawPause(std::vector<HWND> windows);
    ~RedrawPause();
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

  private:
    std::vector<HWND> windows_;
};

}  // namespace gh::win32
