#pragma once

#include <optional>

#include <QKeyEvent>

#include "DialogKeys.h"

namespace gh::qt {

// The Qt key of each key the dialog acts on (both Return and Enter are Key::Enter).
struct QtKeyName {
    Qt::Key qt;
    Key key;
};
extern const QtKeyName kQtKeys[11];

// The key of `event` as the dialog's behaviour names it (Key::Other for the rest).
KeyPress ToKeyPress(const QKeyEvent& event);
// The letter `event` types, when it types one (no Ctrl or Alt held) that the game's code page
// holds.
std::optional<char> TypedGameChar(const QKeyEvent& event);

}  // namespace gh::qt
