#pragma once

#include <windows.h>

#include <vector>

#include "ui/DialogTemplates.h"

namespace gh::win32 {

// The dialog's items in its window menu: `entries` after the system's own, then a separator and
// the About item, which stays last.
void AddWindowMenuItems(HMENU menu, const std::vector<MenuEntry>& entries);
// Brings the items' enabled and checked states up to date before the menu opens.
void UpdateWindowMenuItems(HMENU menu, const std::vector<MenuEntry>& entries);

}  // namespace gh::win32
