#pragma once

#include <optional>

namespace gh {

// The keys the dialog acts on itself, as each front end reports them; every other key is left to
// the control that has the focus.
enum class Key { Other, Delete, Up, Down, A, F, L, Z, Y, F1, F3, Escape, Enter, F2 };

struct KeyPress {
    Key key = Key::Other;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Where the focus is when the key is pressed.
enum class KeyFocus { AvailableList, InstalledList, FindBox, FilterBox, Elsewhere };

enum class KeyCommand {
    None,
    Uninstall,
    MoveUp,
    MoveDown,
    SelectAll,
    OpenFind,
    FindNext,
    FindPrevious,
    CloseFind,
    OpenFilter,
    LeaveFilter,
    Undo,
    Redo,
    About,
};

// What `key` does with the focus at `focus`; None leaves the key to the focused control.
KeyCommand CommandForKey(KeyFocus focus, KeyPress key);

// The character (windows-1252) that typing `typed` (a Unicode code point) in a list adds to the
// name looked for: any the game's names can hold but a control character. None for the rest,
// which the list leaves alone. A key typed with Ctrl or Alt held is a shortcut, never typing.
std::optional<char> TypeAheadChar(char32_t typed);

}  // namespace gh
