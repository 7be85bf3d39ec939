#pragma once

namespace gh {

// The keys the dialog acts on itself, as each front end reports them; every other key is left to
// the control that has the focus.
enum class Key { Other, Delete, Up, Down, A, F, Z, Y, F3, Escape, Enter };

struct KeyPress {
    Key key = Key::Other;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Where the focus is when the key is pressed.
enum class KeyFocus { AvailableList, InstalledList, FindBox, Elsewhere };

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
    Undo,
    Redo,
};

// What `key` does with the focus at `focus`; None leaves the key to the focused control.
KeyCommand CommandForKey(KeyFocus focus, KeyPress key);

}  // namespace gh
