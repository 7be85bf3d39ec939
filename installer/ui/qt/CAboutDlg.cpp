/*
 * Fills the dialog from the About box template, then connects its OK button, if the lookup finds
 * one, so that a click accepts the dialog.
 */
#include "CAboutDlg.h"

#include <QPushButton>

#include "AppIcon.h"
#include "DialogTemplates.h"
#include "ResourceIds.h"
#include "dialogkit/DialogBuilder.h"

namespace gh::qt {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowIcon(MainIcon());
    dialogkit::BuildDialog(AboutBoxTemplate(), *this);
    if (auto* ok = dialogkit::Control<QPushButton>(*this, res::kOkCommand)) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
}

}  // namespace gh::qt
