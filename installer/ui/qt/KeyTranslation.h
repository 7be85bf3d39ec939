#pragma once

#include <optional>

#include <QKeyEvent>

#include "ui/DialogKeys.h"

namespace gh::qt {

// The Qt key of each key the dialog acts on (both Return and Enter are Key::Enter).
struct QtKeyName {
    Qt::Key qt;
    Key key;
};
extern const QtKeyName kQtKeys[14];

// The key of `event` as the dialog's behaviour names it (Key::Other for the rest).
KeyPress ToKeyPress(const QKeyEvent& event);
// The character `event` types in a list, by the dialog's rule of type-ahead (TypeAheadChar).
std::optional<char> TypedGameChar(const QKeyEvent& event);

}  // namespace gh::qt
