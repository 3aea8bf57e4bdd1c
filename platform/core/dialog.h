// The dialog manager's internals that the rest of the core and the device interface use.
#pragma once

#include "platform/api.h"

namespace zk::core {

void RegisterDialogClass();

// The DWL_MSGRESULT slot of a dialog, or nullptr for any other window.
LONG* DialogMessageResult(HWND hwnd);
// The DWLP_USER slot of a dialog, or nullptr for any other window.
LONG_PTR* DialogUserData(HWND hwnd);

// The next (or previous) control after `from` in the dialog's tab order that can take the focus:
// a tab stop, enabled and visible; wraps around; nullptr when there is none.
HWND NextTabStop(HWND dialog, HWND from, bool backward);

// Gives a control the focus as the dialog manager does: an edit's whole text is selected.
void FocusDialogControl(HWND control);

} // namespace zk::core
