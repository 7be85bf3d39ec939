/*
 * Builds the About box from its template, then finds the OK button by its id, which works only
 * after the build, to close the box as accepted.
 */
#include "ui/qt/CAboutDlg.h"

#include <QPushButton>

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/qt/AppIcon.h"
#include "ui/qt/dialogkit/DialogBuilder.h"

namespace gh::qt {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowIcon(MainIcon());
    dialogkit::BuildDialog(AboutBoxTemplate(), *this);
    if (auto* ok = dialogkit::Control<QPushButton>(*this, res::kOkCommand)) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
}

}  // namespace gh::qt
