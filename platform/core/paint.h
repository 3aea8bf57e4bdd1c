// The font a window's text is drawn in. A dialog draws in the font its template names, and so do
// its controls; every other window draws in the system font. BeginPaint and GetDC select it.
#pragma once

#include <string_view>

#include "platform/api.h"

namespace zk::core {

// Gives a dialog its template's font (face name and points; an empty face or 0 points: the
// system's).
void SetDialogFont(HWND dialog, std::u16string_view face, int points);
// The font of a window: its own dialog's, or that of the dialog it belongs to; else the system
// font. The handle stays valid while the dialog lives.
HFONT WindowFont(HWND hwnd);

} // namespace zk::core
