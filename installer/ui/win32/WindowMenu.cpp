/*
 * Puts the program's own entries into a window's menu and later refreshes their state.
 * AddWindowMenuItems appends them once; UpdateWindowMenuItems then finds them by command id, so it
 * needs entries with the same commands as were added.
 */
#include "ui/win32/WindowMenu.h"

#include <string>

#include "ui/ResourceIds.h"
#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

namespace {

std::wstring ItemText(const MenuEntry& entry) {
    std::wstring text = Utf8ToWide(entry.text);
    // The tab moves the shortcut to the menu's right-hand column. It is only shown there: the text
    // does not make the key work. An entry without one has an empty string, not null.
    if (*entry.shortcut != '\0') {
        text += L'\t' + Utf8ToWide(entry.shortcut);
    }
    return text;
}

UINT ItemFlags(const MenuEntry& entry) {
    return MF_STRING | (entry.enabled ? MF_ENABLED : MF_GRAYED) |
           (entry.checkable && entry.checked ? MF_CHECKED : MF_UNCHECKED);
}

}  // namespace

void AddWindowMenuItems(HMENU menu, const std::vector<MenuEntry>& entries) {
    if (menu == nullptr) {
        return;
    }
    // Set apart from the system's own items.
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (const MenuEntry& entry : entries) {
        if (entry.separatorBefore) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        }
        AppendMenuW(menu, ItemFlags(entry), static_cast<UINT_PTR>(entry.command),
                    ItemText(entry).c_str());
    }
}

void UpdateWindowMenuItems(HMENU menu, const std::vector<MenuEntry>& entries) {
    if (menu == nullptr) {
        return;
    }
    for (const MenuEntry& entry : entries) {
        // MF_BYCOMMAND finds the item by its id, so the separators and the system's own items do
        // not upset the count.
        EnableMenuItem(menu, static_cast<UINT>(entry.command),
                       MF_BYCOMMAND | (entry.enabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(menu, static_cast<UINT>(entry.command),
                      MF_BYCOMMAND | (entry.checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

}  // namespace gh::win32
