/*
 * Keeps the label under the pointer apart from the label pressed, so moving off a label and back
 * before the release still clicks it.
 */
#include "form/LabelPointer.h"

namespace launcher {

LabelPointer::Crossing LabelPointer::Move(LabelUnder over) {
    if (over == m_over) {
        return {};
    }
    const Crossing crossing{m_over, over};
    m_over = over;
    return crossing;
}

void LabelPointer::Press(LabelUnder at) {
    m_pressed = at;
}

LabelUnder LabelPointer::Release(LabelUnder at) {
    const LabelUnder pressed = m_pressed;
    m_pressed.reset();
    if (pressed && pressed == at) {
        return pressed;
    }
    return std::nullopt;
}

}  // namespace launcher
