#pragma once

#include <cstddef>
#include <optional>

namespace launcher {

// A label of a form by its number; none where the pointer is over no label.
using LabelUnder = std::optional<std::size_t>;

// The pointer over a form's labels, told as the label under it, turned into the labels' events:
// leaving and entering as the label under the pointer changes, and a click when the button goes
// down and comes up on the same label, as with a button.
class LabelPointer {
  public:
    struct Crossing {
        LabelUnder left;  // reported before the one entered
        LabelUnder entered;
    };

    // The pointer moved, or left the form (none).
    Crossing Move(LabelUnder over);
    void Press(LabelUnder at);
    // The label clicked, if any; the press is over either way.
    LabelUnder Release(LabelUnder at);
    // Another window took the pointer: the release that follows clicks nothing.
    void CancelPress() { m_pressed.reset(); }
    bool Pressed() const { return m_pressed.has_value(); }

  private:
    LabelUnder m_over;
    LabelUnder m_pressed;
};

}  // namespace launcher
