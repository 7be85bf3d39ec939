/*
 * Turns the key values of window messages into the dialog's own key and character types, so that
 * the code handling them needs no Win32 constants. The modifiers are not in the message's wParam
 * and are read from the keyboard state.
 */
#include "ui/win32/KeyTranslation.h"

namespace gh::win32 {

namespace {

// The virtual key codes of letters equal their capital ASCII codes, so 'A' matches with or without
// Shift.
Key KeyOf(WPARAM virtualKey) {
    switch (virtualKey) {
        case VK_DELETE:
            return Key::Delete;
        case VK_UP:
            return Key::Up;
        case VK_DOWN:
            return Key::Down;
        case 'A':
            return Key::A;
        case 'F':
            return Key::F;
        case 'L':
            return Key::L;
        case 'Z':
            return Key::Z;
        case 'Y':
            return Key::Y;
        case VK_F1:
            return Key::F1;
        case VK_F3:
            return Key::F3;
        case VK_F2:
            return Key::F2;
        case VK_ESCAPE:
            return Key::Escape;
        case VK_RETURN:
            return Key::Enter;
        default:
            return Key::Other;
    }
}

// GetKeyState sets the high bit of a SHORT for a key that is down, which makes it negative. It
// gives the state as of the message being handled, not of this instant.
bool Held(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

}  // namespace

KeyPress ToKeyPress(WPARAM virtualKey) {
    return {KeyOf(virtualKey), Held(VK_SHIFT), Held(VK_CONTROL), Held(VK_MENU)};
}

std::optional<char> TypedGameChar(WPARAM character) {
    // A WM_CHAR carries one UTF-16 unit; half of a surrogate pair is no character of the game.
    return character > 0xFFFF ? std::nullopt : TypeAheadChar(static_cast<char32_t>(character));
}

}  // namespace gh::win32
