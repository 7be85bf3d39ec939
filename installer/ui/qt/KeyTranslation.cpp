#include "KeyTranslation.h"

#include "GameText.h"

namespace gh::qt {

KeyPress ToKeyPress(const QKeyEvent& event) {
    KeyPress press;
    switch (event.key()) {
        case Qt::Key_Delete:
            press.key = Key::Delete;
            break;
        case Qt::Key_Up:
            press.key = Key::Up;
            break;
        case Qt::Key_Down:
            press.key = Key::Down;
            break;
        case Qt::Key_A:
            press.key = Key::A;
            break;
        case Qt::Key_F:
            press.key = Key::F;
            break;
        case Qt::Key_Z:
            press.key = Key::Z;
            break;
        case Qt::Key_Y:
            press.key = Key::Y;
            break;
        case Qt::Key_F3:
            press.key = Key::F3;
            break;
        case Qt::Key_Escape:
            press.key = Key::Escape;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            press.key = Key::Enter;
            break;
        default:
            break;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    press.shift = modifiers.testFlag(Qt::ShiftModifier);
    press.ctrl = modifiers.testFlag(Qt::ControlModifier);
    press.alt = modifiers.testFlag(Qt::AltModifier);
    return press;
}

std::optional<char> TypedGameChar(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QString text = event.text();
    if (modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier) ||
        text.size() != 1 || !text.front().isPrint()) {
        return std::nullopt;
    }
    const std::optional<std::string> game = ToGameText(text);
    if (!game || game->size() != 1) {
        return std::nullopt;
    }
    return game->front();
}

}  // namespace gh::qt
