/*
 * Builds the program's icon from seven square PNG resources, 16 to 256 pixels wide.
 */
#include "ui/qt/AppIcon.h"

#include <QString>

namespace gh::qt {

QIcon MainIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/gearhoard/icon-%1.png").arg(side), QSize(side, side));
    }
    return icon;
}

}  // namespace gh::qt
