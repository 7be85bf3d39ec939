#pragma once

#include "dialogkit/DialogTemplate.h"

namespace gh {

// The installer's dialog templates, laid out in dialog units.
const dialogkit::DialogTemplate& InstallerDialogTemplate();  // 102, the main dialog
const dialogkit::DialogTemplate& AboutBoxTemplate();         // 100

// String 101.
const char* AboutMenuText();

}  // namespace gh
