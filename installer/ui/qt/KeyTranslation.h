#pragma once

#include <optional>

#include <QKeyEvent>

#include "DialogKeys.h"

namespace gh::qt {

// The key of `event` as the dialog's behaviour names it (Key::Other for the rest).
KeyPress ToKeyPress(const QKeyEvent& event);
// The letter `event` types, when it types one (no Ctrl or Alt held) that the game's code page
// holds.
std::optional<char> TypedGameChar(const QKeyEvent& event);

}  // namespace gh::qt
