#pragma once

#include <windows.h>

#include "ui/dialogkit/DialogTemplate.h"

namespace gh::win32 {

// Tells screen readers what the template calls each control of `dialog` where the control's own
// text would not say it (">" is read "Install", a list box by the name of its cars): the
// template's accessible names and descriptions, and a named black frame presented as a picture.
// Through the system's dynamic annotation, so the system's own controls stay as they are. Returns
// S_OK, or the first failure (E_NOTIMPL from a system that cannot annotate).
HRESULT NameControls(HWND dialog, const dialogkit::DialogTemplate& dialogTemplate);

}  // namespace gh::win32
