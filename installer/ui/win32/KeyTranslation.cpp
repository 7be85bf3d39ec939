/*
 * Translates the parameters of key messages into the dialog's own keys and into single
 * windows-1252 bytes. Letters are matched by virtual key, so Shift and Caps Lock do not change
 * them; the modifiers are reported beside the key.
 */
#include "KeyTranslation.h"

#include <string>

#include "fileio/CodePage.h"

namespace gh::win32 {

namespace {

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
        case 'Z':
            return Key::Z;
        case 'Y':
            return Key::Y;
        case VK_F3:
            return Key::F3;
        case VK_ESCAPE:
            return Key::Escape;
        case VK_RETURN:
            return Key::Enter;
        default:
            return Key::Other;
    }
}

// The high bit of the returned SHORT is set while the key is down, which makes it negative. The
// state is that of the last message taken from the queue, not of this instant.
bool Held(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

}  // namespace

KeyPress ToKeyPress(WPARAM virtualKey) {
    return {KeyOf(virtualKey), Held(VK_SHIFT), Held(VK_CONTROL), Held(VK_MENU)};
}

std::optional<char> TypedGameChar(WPARAM character) {
    const auto unit = static_cast<wchar_t>(character);
    // The full value is checked as well as the narrowed one: 0x10041 would otherwise pass as
    // 0x0041, an A.
    if (character > 0xFFFF || unit < L' ' || unit == 0x7F) {
        return std::nullopt;
    }
    const std::optional<std::string> game = WideToWindows1252(std::wstring_view(&unit, 1));
    if (!game || game->size() != 1 || static_cast<unsigned char>(game->front()) < 0x20) {
        return std::nullopt;
    }
    return game->front();
}

}  // namespace gh::win32
