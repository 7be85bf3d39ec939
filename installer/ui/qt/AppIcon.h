#pragma once

#include <QIcon>

namespace gh::qt {

// Icon 128: the program's icon, in every size it is drawn at.
QIcon MainIcon();

}  // namespace gh::qt
