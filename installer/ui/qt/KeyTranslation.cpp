/*
 * Translates Qt key events into the dialog's own key names and into characters for type-ahead.
 */
#include "ui/qt/KeyTranslation.h"

namespace gh::qt {

const QtKeyName kQtKeys[14] = {
    {Qt::Key_Delete, Key::Delete}, {Qt::Key_Up, Key::Up},         {Qt::Key_Down, Key::Down},
    {Qt::Key_A, Key::A},           {Qt::Key_F, Key::F},           {Qt::Key_L, Key::L},
    {Qt::Key_Z, Key::Z},           {Qt::Key_Y, Key::Y},           {Qt::Key_F1, Key::F1},
    {Qt::Key_F3, Key::F3},         {Qt::Key_Escape, Key::Escape}, {Qt::Key_Return, Key::Enter},
    {Qt::Key_Enter, Key::Enter},   {Qt::Key_F2, Key::F2},
};

KeyPress ToKeyPress(const QKeyEvent& event) {
    KeyPress press;
    // A key missing from the table leaves press.key at its default.
    for (const QtKeyName& name : kQtKeys) {
        if (name.qt == event.key()) {
            press.key = name.key;
        }
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    press.shift = modifiers.testFlag(Qt::ShiftModifier);
    press.ctrl = modifiers.testFlag(Qt::ControlModifier);
    press.alt = modifiers.testFlag(Qt::AltModifier);
    return press;
}

std::optional<char> TypedGameChar(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Counted in code points, so a character made of two UTF-16 units is still one. Keys that type
    // nothing, or several characters at once, give nullopt, as does anything typed with Ctrl or
    // Alt held.
    const QList<uint> typed = event.text().toUcs4();
    if (modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier) ||
        typed.size() != 1) {
        return std::nullopt;
    }
    return TypeAheadChar(static_cast<char32_t>(typed.front()));
}

}  // namespace gh::qt
